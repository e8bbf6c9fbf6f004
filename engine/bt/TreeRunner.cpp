/*
 * Owns a tree and ticks it from Update, keeping a tree that is replaced during its own tick alive
 * until that tick returns.
 */
#include "engine/bt/TreeRunner.h"

#include "engine/bt/TreeAsset.h"
#include "engine/core/Scene.h"

namespace engine::bt {

TreeRunner::TreeRunner() = default;
TreeRunner::~TreeRunner() = default;

void TreeRunner::SetTree(std::unique_ptr<Tree> tree, bool start) {
    if (tree_) {
        tree_->Stop();
        if (tree_.get() == running_)
            retired_ = std::move(tree_);  // still on the stack; freed once its tick returns
        else
            tree_.reset();
    }
    tree_ = std::move(tree);
    if (tree_ && start) tree_->Start();
}

bool TreeRunner::SetAsset(const TreeAsset* asset, bool start) {
    if (!asset) return false;
    SetTree(asset->Instantiate(&Object()), start);
    return true;
}

void TreeRunner::Update(float dt) {
    // A nested call during a tick does nothing.
    if (!tree_ || running_) return;
    const float delta =
        unscaled_ ? static_cast<float>(GetScene().GetClock().UnscaledDeltaTime()) : dt;
    // Set before Tick so that SetTree can recognise the tree in use. A replacement gets its first
    // tick on the next Update.
    running_ = tree_.get();
    running_->Tick(delta);
    running_ = nullptr;
    retired_.reset();
}

void TreeRunner::OnDestroy() {
    if (tree_) tree_->Stop();
}

}  // namespace engine::bt
