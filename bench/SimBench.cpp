// One frame of station movement (one fixed step) for 200 agents walking to and fro between the
// gate and a desk of a small station graph, every arrival starting the walk back; and the whole
// station (`game::BuildFullStation`) run for some game minutes as `siren sim` runs it, then
// closed, the closing timed on its own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryStore.h"
#include "engine/time/LocalClock.h"
#include "game/core/GameEntry.h"
#include "game/host/FullStation.h"
#include "game/host/GameHost.h"
#include "game/simulation/AIComponent.h"
#include "game/simulation/PointManager.h"
#include "game/simulation/PointNode.h"
#include "game/station/Animator.h"

namespace {

using namespace game;

// The nodes form a single chain, so there is one route: from the gate at z -10 to the door at z
// -2, over the link to the indoor origin, then through (2, 3) and (2, 2) to the desk at (6, 2),
// about 18.6 units.
constexpr const char* kGraph = R"({
  "graphs": [
    { "name": "Outdoor",
      "nodes": [ { "name": "大门", "position": [0, 0, -10] }, { "name": "门口", "position": [0, 0, -2] } ],
      "edges": [["大门", "门口"]] },
    { "name": "Indoor",
      "nodes": [ { "name": "门内", "position": [0, 0, 0] },
                 { "name": "前台交互点1排队点1", "position": [2, 0, 2] },
                 { "name": "前台交互点1排队点2", "position": [2, 0, 3] },
                 { "name": "接线室交互点1", "position": [6, 0, 2] } ],
      "edges": [["门内", "前台交互点1排队点2"], ["前台交互点1排队点2", "前台交互点1排队点1"],
                ["前台交互点1排队点1", "接线室交互点1"]] },
    { "name": "Vehicle" }, { "name": "Staff" }
  ],
  "links": [ { "from": ["Outdoor", "门口"], "to": ["Indoor", "门内"] } ]
})";

class Shuttle : public AIComponent {
  public:
    engine::Vec3 a, b;
    bool toB = true;
    void Go() {
        // The gate is on the outdoor graph and the desk on the indoor one, so the walk has to be
        // allowed on more than one graph.
        SetPos(toB ? b : a, PathRange::All, [this] {
            toB = !toB;
            Go();
        });
    }
};

void BM_AgentArrivalFrame200(benchmark::State& state) {
    engine::log::Capture quiet;
    engine::Scene scene;
    engine::SceneObject* root = scene.CreateObject("PointManager");
    auto* points = root->AddComponent<PointManager>();
    GameEntry::Slots().Point = points;
    points->LoadNav(kGraph);
    const engine::Vec3 gate{0, 0, -10}, desk{6, 0, 2};
    std::vector<Shuttle*> agents;
    for (int i = 0; i < 200; ++i) {
        // Agent 0 starts at z -10 and agent 199 at z -2.04, so all of them begin on the stretch
        // between gate and door, and all head for the desk first.
        engine::SceneObject* o = scene.CreateObject("agent");
        // Spread along the way so that arrivals fall on many different steps.
        o->GetTransform().SetPosition({0, 0, -10.0f + 0.04f * static_cast<float>(i)});
        auto* s = o->AddComponent<Shuttle>();
        // The animator sits on a child object and has its clips before OnCreate and Go run.
        auto* anim = scene.CreateObject("model", o)->AddComponent<Animator>();
        anim->AddClip("walk", 1.0f);
        anim->AddClip("idle", 1.0f);
        s->a = gate;
        s->b = desk;
        s->OnCreate("bench");
        s->Go();
        agents.push_back(s);
    }
    for (int i = 0; i < 50; ++i) scene.RunFrame(0.02);  // plans answered, everyone walking
    for (auto _ : state) scene.RunFrame(0.02);
    // Counts 200 items per frame, which makes the rate agents moved per second.
    state.SetItemsProcessed(state.iterations() * 200);
    // The slot points at a component of the local scene, so it is emptied before the scene goes.
    GameEntry::Clear();
}
BENCHMARK(BM_AgentArrivalFrame200);

// Arg: game minutes. Counters: speedup (game over wall time of the run), exitMs (the host's
// destruction with the whole station in it: every component unsubscribing from the bus).
void BM_FullStationRunAndExit(benchmark::State& state) {
    engine::log::Capture quiet;
    engine::DeviceClock().SetManual(1.8e9);
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        state.PauseTiming();
        HostOptions options;
        options.seed = 3;
        options.skipTutorial = true;
        auto host =
            std::make_unique<GameHost>(std::make_unique<engine::prefs::MemoryStore>(), options);
        host->Start();
        host->RunUntilBooted();
        BuildFullStation(*host);
        host->SetFlushInterval(1.0);
        engine::Clock& clock = host->Scene().GetClock();
        const double start = clock.Time();
        const double end = start + static_cast<double>(state.range(0)) * 60.0;
        state.ResumeTiming();
        const auto wall0 = Clock::now();
        while (clock.Time() < end - 1e-9) host->RunFrame(0.05 / clock.TimeScale());
        const double wall = std::chrono::duration<double>(Clock::now() - wall0).count();
        state.counters["speedup"] = (clock.Time() - start) / wall;
        const auto exit0 = Clock::now();
        host.reset();
        state.counters["exitMs"] =
            std::chrono::duration<double, std::milli>(Clock::now() - exit0).count();
    }
    engine::DeviceClock().UseSystem();
}
BENCHMARK(BM_FullStationRunAndExit)->Arg(5)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
