#include "game/simulation/AgentTree.h"

#include <filesystem>
#include <map>

#include "engine/assets/AssetStore.h"
#include "engine/bt/TaskFactory.h"
#include "engine/bt/Tree.h"
#include "engine/bt/TreeLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneTemplate.h"
#include "game/core/GameEntry.h"
#include "game/simulation/StationTasks.h"

namespace game {
namespace {

// One library per asset folder: assets are parsed once and shared by every agent's tree. The
// library reads through its own store of that folder, so it outlives the game that asked first.
struct FolderLibrary {
    explicit FolderLibrary(const std::filesystem::path& root)
        : store(root), library(store, AgentTree::Factory()) {}
    engine::assets::AssetStore store;
    engine::bt::TreeLibrary library;
};

engine::bt::TreeLibrary* LibraryFor(const engine::assets::AssetStore& store) {
    static std::map<std::filesystem::path, std::unique_ptr<FolderLibrary>> libraries;
    auto& lib = libraries[store.Root()];
    if (!lib) lib = std::make_unique<FolderLibrary>(store.Root());
    return &lib->library;
}

}  // namespace

AgentTree::AgentTree() = default;
AgentTree::~AgentTree() = default;

const engine::bt::TaskFactory& AgentTree::Factory() {
    static const engine::bt::TaskFactory factory = [] {
        engine::bt::TaskFactory f;
        RegisterStationTasks(f);
        return f;
    }();
    return factory;
}

void AgentTree::Configure(const engine::TemplateSettings& settings) {
    Component::Configure(settings);
    treeName_ = settings.GetString("tree", treeName_);
}

void AgentTree::Make() {
    if (tree_ || failed_ || treeName_.empty()) return;
    const engine::assets::AssetStore* store = GameEntry::Assets();
    if (!store) {
        failed_ = true;
        return;
    }
    tree_ = LibraryFor(*store)->Instantiate(treeName_, &Object());
    // A missing or rejected asset has been logged by the library; the agent stands still.
    if (!tree_) failed_ = true;
}

void AgentTree::OnEnable() {
    Restart();
}

void AgentTree::Restart() {
    Make();
    if (tree_) tree_->Restart();
}

// Pooled: running tasks end now (their OnAbort and OnEnd), not when the object is reused.
void AgentTree::OnDisable() {
    if (tree_) tree_->Stop();
}

void AgentTree::Update(float dt) {
    if (tree_) tree_->Tick(dt);
}

void AgentTree::OnDestroy() {
    tree_.reset();
}

std::string AgentTree::CurrentTask() const {
    if (!tree_) return {};
    std::string found;
    for (engine::bt::Node* n : tree_->Nodes())
        if (n->IsActive() && n->MaxChildren() == 0) found = n->TypeName();
    return found;
}

}  // namespace game
