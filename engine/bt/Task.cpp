/*
 * Gives tasks access to their tree's data and lets conditionals answer again on demand.
 */
#include "engine/bt/Task.h"

#include "engine/bt/Tree.h"

namespace engine::bt {

SceneObject* Task::Owner() const {
    return OwnerTree() ? OwnerTree()->Owner() : nullptr;
}

Blackboard& Task::Variables() const {
    return OwnerTree()->Variables();
}

float Task::DeltaTime() const {
    return OwnerTree() ? OwnerTree()->DeltaTime() : 0.0f;
}

Status Conditional::Reevaluate() {
    // Calls the hooks directly, leaving the active flag and stored status untouched.
    OnStart();
    const Status s = OnUpdate();
    OnEnd();
    return s;
}

}  // namespace engine::bt
