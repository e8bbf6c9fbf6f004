// The shipped station: one A* path across its indoor graph, and one frame of the population with
// 200 officers from the shipped template walking between the lounge and the equipment room on
// that graph (every arrival starts the walk back), the per-frame crew dispatch included.
#include <benchmark/benchmark.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/nav/NavWorld.h"
#include "engine/prefs/MemoryStore.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/SingleInstance.h"
#include "game/economy/DataManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/PoolManager.h"
#include "game/host/ComponentTypes.h"
#include "game/simulation/AIManager.h"
#include "game/simulation/InteractionManager.h"
#include "game/simulation/PointManager.h"
#include "game/simulation/PointNode.h"
#include "game/simulation/PoliceNpc.h"

namespace {

using namespace game;

// A file that can't be opened yields an empty string, not an error; callers notice through LoadNav
// or through a missing waypoint.
std::string StationNav(const engine::assets::AssetStore& assets) {
    std::ifstream in(assets.Root() / "Scenes" / "MapNav.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void BM_StationIndoorAStar(benchmark::State& state) {
    engine::log::Capture quiet;
    engine::Scene scene;
    engine::assets::AssetStore assets;
    // The scene only carries the PointManager here. No frame is run, and the path search is called
    // directly on its NavWorld.
    auto* points = scene.CreateObject("PointManager")->AddComponent<PointManager>();
    if (!points->LoadNav(StationNav(assets))) {
        state.SkipWithError("no station graph");
        return;
    }
    const engine::nav::NavWorld& world = points->World();
    // The enum value doubles as the index of the graph, and serves the node lookup, the mask and
    // the node count alike.
    const int indoor = static_cast<int>(PathRange::Indoor);
    // Names are resolved to positions before the loop, so the string lookup isn't timed.
    engine::Vec3 from = world.Position(world.FindNode(indoor, "警察休息室检测点"));
    engine::Vec3 to = world.Position(world.FindNode(indoor, "火警更衣室电梯站位下1"));
    const engine::nav::NavMask mask = engine::nav::MaskOf(indoor);
    std::size_t corners = 0;
    for (auto _ : state) {
        engine::nav::NavPath path = world.FindPath(from, to, mask);
        // The query is the same each time, so the last path's corner count stands for all of them.
        corners = path.points.size();
        benchmark::DoNotOptimize(path);
    }
    state.counters["nodes"] = static_cast<double>(world.Graph(indoor)->NodeCount());
    state.counters["pathPoints"] = static_cast<double>(corners);
}
BENCHMARK(BM_StationIndoorAStar);

// Wires up by hand just the managers this needs, without a GameHost. The store, save, bus, assets
// and data are declared outside the inner block, so they outlive the scene whose managers use
// them.
void BM_PopulationFrame200(benchmark::State& state) {
    engine::log::Capture quiet;
    engine::prefs::MemoryStore store;
    GameDataManager save{&store};
    EventManager bus;
    engine::assets::AssetStore assets;
    DataManager data{assets};
    {
        engine::Scene scene;
        // The slots hold plain pointers to locals of this function, so both ways out of the block
        // must call GameEntry::Clear before those locals are gone.
        Registry& r = GameEntry::Slots();
        r.Scene = &scene;
        r.Assets = &assets;
        r.GameData = &save;
        r.Event = &bus;
        r.Data = &data;
        // Runs once the scene, assets, save, bus and data slots are filled, and before the
        // managers are created.
        data.OnInstanceInit();
        RegisterComponentTypes(scene.GetFactory());
        r.Pool = CreateManager<PoolManager>(scene);
        r.Point = scene.CreateObject("PointManager")->AddComponent<PointManager>();
        r.Point->LoadNav(StationNav(assets));
        // Set before the interaction and AI managers exist, so they start with no fire tasks on
        // record.
        save.SetInt("FireTaskCount", 0);
        r.Interaction = CreateManager<InteractionManager>(scene);
        r.AI = CreateManager<AIManager>(scene);
        PointNode* a = r.Point->FindNode("警察休息室检测点");
        PointNode* b = r.Point->FindNode("警察更衣室检测点");
        if (!a || !b) {
            state.SkipWithError("station waypoints missing");
            GameEntry::Clear();
            return;
        }
        // toB names the end the officer is heading for now; it flips on arrival, just before the
        // next leg starts.
        struct Walk {
            PoliceNpc* npc;
            bool toB;
        };
        std::vector<Walk> walks;
        std::function<void(std::size_t)> go = [&](std::size_t i) {
            Walk& w = walks[i];
            // The callback captures walks and go by reference and the index by value, so both must
            // outlive the last frame. It looks the entry up again and must not use w, which ends
            // with this call.
            w.npc->SetPos(w.toB ? b : a, PathRange::Indoor, [&, i] {
                walks[i].toB = !walks[i].toB;
                go(i);
            });
        };
        for (int i = 0; i < 200; ++i) {
            auto* npc = r.Pool->CreateObj<PoliceNpc>("PoliceNpc");
            npc->Init(NPCType::Police, BuildingID::PoliceLounge, EquipmentID::None, false, 0,
                      false);
            // These officers come straight from the pool, so they are entered in the AIManager's
            // list by hand.
            r.AI->policesAI.push_back(npc);
            // Even officers head for b first and odd ones for a, so 100 set out each way.
            walks.push_back({npc, i % 2 == 0});
        }
        // Walks start only when the vector is complete; a later push_back could move the entries
        // while go holds a reference to one.
        for (std::size_t i = 0; i < walks.size(); ++i) go(i);
        // One second of game time passes untimed, so the initial planning of 200 paths at once
        // isn't measured.
        for (int i = 0; i < 50; ++i) scene.RunFrame(0.02);
        for (auto _ : state) scene.RunFrame(0.02);
        state.SetItemsProcessed(state.iterations() * 200);
        GameEntry::Clear();
    }
}
BENCHMARK(BM_PopulationFrame200)->Unit(benchmark::kMicrosecond);

}  // namespace
