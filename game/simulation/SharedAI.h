#pragma once
// A tree variable holding one agent, to pass it between tasks. It keeps the agent's scene object
// id (an "object" variable in the asset), so an agent destroyed meanwhile reads as none instead
// of a dangling pointer.
#include "engine/bt/SharedVar.h"
#include "engine/core/ObjectId.h"

namespace engine {
class Scene;
}

namespace game {

class AIComponent;

class SharedAI {
  public:
    SharedAI() = default;
    // Wraps an agent (nullptr: none).
    SharedAI(AIComponent* agent);  // NOLINT(google-explicit-constructor): wraps like a value

    // The agent, or nullptr when none was set or its object is gone.
    AIComponent* Get() const;
    void Set(AIComponent* agent);
    // For a task's settings: s("agent", shared.Var()).
    engine::bt::SharedVar<engine::ObjectId>& Var() { return var_; }

  private:
    engine::bt::SharedVar<engine::ObjectId> var_;
};

}  // namespace game
