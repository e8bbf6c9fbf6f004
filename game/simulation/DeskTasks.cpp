#include "game/simulation/DeskTasks.h"

#include <memory>

#include <fmt/format.h>

#include "engine/bt/TaskFactory.h"
#include "engine/bt/Tree.h"
#include "engine/bt/TreeLibrary.h"
#include "engine/bt/TreeRunner.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "game/boot/GameEntry.h"
#include "game/simulation/AIComponent.h"
#include "game/simulation/StationTasks.h"

namespace game {
namespace {

struct Library {
    const engine::assets::AssetStore* store = nullptr;
    engine::bt::TaskFactory factory;
    std::unique_ptr<engine::bt::TreeLibrary> library;
};

// One library per asset folder; a new folder (a new boot) gets a fresh one.
engine::bt::TreeLibrary* Trees() {
    static Library lib;
    const engine::assets::AssetStore* store = GameEntry::Assets();
    if (!store) return nullptr;
    if (lib.store != store || !lib.library) {
        lib.factory = engine::bt::TaskFactory{};
        RegisterStationTasks(lib.factory);
        RegisterDeskTasks(lib.factory);
        lib.library = std::make_unique<engine::bt::TreeLibrary>(*store, lib.factory);
        lib.store = store;
    }
    return lib.library.get();
}

}  // namespace

void RegisterDeskTasks(engine::bt::TaskFactory& factory) { (void)factory; }

bool RunAgentTree(AIComponent& agent, std::string_view name) {
    engine::bt::TreeLibrary* trees = Trees();
    std::unique_ptr<engine::bt::Tree> tree =
        trees ? trees->Instantiate(name, &agent.Object()) : nullptr;
    if (!tree) {
        engine::log::Error(fmt::format("RunAgentTree: 行为树{0}不存在", name));
        return false;
    }
    auto* runner = agent.Object().GetComponent<engine::bt::TreeRunner>();
    if (!runner) runner = agent.Object().AddComponent<engine::bt::TreeRunner>();
    runner->SetTree(std::move(tree), true);
    return true;
}

DeskStats& DeskStats::Get() {
    static DeskStats stats;
    return stats;
}

void DeskStats::Reset() { Get() = DeskStats{}; }

void DeskStats::Step(std::string_view kind, std::string_view step, int index) {
    Get().steps.insert(fmt::format("{0}:{1}:{2}", kind, step, index));
}

}  // namespace game
