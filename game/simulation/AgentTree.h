#pragma once
// Runs an agent's routine: the behaviour tree named by the template ("tree": "PoliceNpc" is
// assets/Trees/PoliceNpc.json), with the station's tasks. Pooled agents are reused, so the tree
// starts over from its root each time the object is taken from its pool (enabled), after the
// population manager has set the agent up; when the object is pooled (disabled) the tree is
// stopped, and while it rests in the pool it is not ticked. A tree that completes starts over
// only when its asset says so ("restartWhenComplete"); a stopped tree stays stopped until the
// next reuse or Restart.
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine::bt {
class Tree;
class TaskFactory;
class TreeLibrary;
}  // namespace engine::bt

namespace game {

class AgentTree : public engine::Component {
  public:
    static constexpr const char* kClassName = "AgentTree";
    AgentTree();
    ~AgentTree() override;

    void Configure(const engine::TemplateSettings& settings) override;
    const std::string& TreeName() const { return treeName_; }
    engine::bt::Tree* GetTree() const { return tree_.get(); }
    // The deepest task that runs right now ("" when none).
    std::string CurrentTask() const;
    // Starts the routine over from its root (from inside its own tick: once that tick ends).
    void Restart();

    // The task factory every agent tree is made with (the station's tasks).
    static const engine::bt::TaskFactory& Factory();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;
    void OnDestroy() override;

  private:
    void Make();

    std::string treeName_;
    std::unique_ptr<engine::bt::Tree> tree_;
    bool failed_ = false;
};

}  // namespace game
