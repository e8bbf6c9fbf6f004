/*
 * Implements the component calls that reach its object or scene, passing its id along so the
 * scene's routines know their owner.
 */
#include "engine/core/Component.h"

#include <fmt/format.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace engine {

Component::Component() : id_(ObjectId::Next()) {}
Component::~Component() = default;

Scene& Component::GetScene() const {
    return object_->GetScene();
}
Transform& Component::GetTransform() const {
    return object_->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    // Setting the same value again must not notify the scene.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before it is attached there is no object, and just the flag changes.
    if (object_) object_->GetScene().OnEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
    if (destroyed_ || !object_->ActiveInHierarchy()) {
        log::Warning(
            fmt::format("Routine \"{}\" not started: \"{}\" is inactive", name, object_->Name()));
        return {};
    }
    return GetScene().GetRoutines().Start(id_, std::move(routine), std::move(name));
}

// Limited to this component's id, so a routine of the same name elsewhere keeps running.
void Component::StopRoutine(std::string_view name) {
    GetScene().GetRoutines().Stop(id_, name);
}
void Component::StopRoutine(RoutineHandle handle) {
    GetScene().GetRoutines().Stop(handle);
}
void Component::StopAllRoutines() {
    GetScene().GetRoutines().StopAll(id_);
}

// Ignores the settings; components that take some override it.
void Component::Configure(const TemplateSettings&) {}

}  // namespace engine
