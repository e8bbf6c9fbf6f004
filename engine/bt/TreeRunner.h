#pragma once
// The component that runs a tree for its scene object: one tick per frame in Update, with the
// frame's game-time delta (or the real delta when unscaled, for trees that must run while the
// game is paused). Disabled or inactive, the tree simply is not ticked; destroyed, it is stopped
// so running tasks get OnAbort and OnEnd.
#include <memory>

#include "engine/bt/Tree.h"
#include "engine/core/Component.h"

namespace engine::bt {

class TreeAsset;

class TreeRunner : public Component {
  public:
    TreeRunner();
    ~TreeRunner() override;

    // Replaces the tree (the old one is stopped and freed) and starts the new one unless told
    // not to. Safe from inside the old tree's tick: the old tree is freed after it returns.
    void SetTree(std::unique_ptr<Tree> tree, bool start = true);
    // A tree made from the asset for this object; false (no change) for a null asset.
    bool SetAsset(const TreeAsset* asset, bool start = true);
    Tree* GetTree() const { return tree_.get(); }

    bool Unscaled() const { return unscaled_; }
    void SetUnscaled(bool unscaled) { unscaled_ = unscaled; }

  protected:
    void Update(float dt) override;
    void OnDestroy() override;

  private:
    std::unique_ptr<Tree> tree_;
    std::unique_ptr<Tree> retired_;  // replaced during its own tick
    Tree* running_ = nullptr;        // the tree inside Tick right now
    bool unscaled_ = false;
};

}  // namespace engine::bt
