#pragma once
// The leaves of a tree, which games derive their tasks from:
//   Action      — does something and reports;
//   Conditional — only tests; conditionals are what conditional aborts re-evaluate, so their
//                 OnStart/OnUpdate must be cheap and free of side effects worth repeating.
// Hooks (all optional but OnUpdate): OnAwake once when the tree first starts (bind components
// of the owner here), OnStart each time the task becomes active, OnUpdate each tick while active,
// OnAbort when cut off by an abort or a stop, OnEnd after it finished or was cut off.
// Settings come from the asset through Settings(SettingVisitor&).
#include "engine/bt/Node.h"

namespace engine {
class SceneObject;
}

namespace engine::bt {

class Blackboard;

class Task : public Node {
  public:
    int MaxChildren() const final { return 0; }
    virtual bool IsConditional() const = 0;

  protected:
    // The scene object the tree runs for (nullptr for a tree without owner).
    SceneObject* Owner() const;
    // The tree's shared variables.
    Blackboard& Variables() const;
    // The time of the current tick (seconds as the runner measured it).
    float DeltaTime() const;
};

class Action : public Task {
  public:
    bool IsConditional() const final { return false; }
};

class Conditional : public Task {
  public:
    bool IsConditional() const final { return true; }
    bool IsGuard() const final { return true; }

  protected:
    // Start, update and end in one go.
    Status Reevaluate() override;
};

}  // namespace engine::bt
