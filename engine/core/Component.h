#pragma once
// A behaviour attached to a scene object. The scene calls its hooks:
//   Awake      — once, when it first sits on an object active in the hierarchy (at once for an
//                AddComponent on an active object; after the whole tree for a template),
//   OnEnable   — whenever it becomes enabled on an active object (after Awake),
//   Start      — once, before its first update, on the frame after it was created,
//   FixedUpdate(0.02) per fixed step, Update(dt) and LateUpdate(dt) per frame, in creation order,
//   OnDisable  — whenever it stops being enabled and active (also before it is destroyed),
//   OnDestroy  — once, at the end of the frame it was destroyed in (only if it ever woke),
//   OnApplicationPause(paused) — when the host pauses or resumes the application.
// While disabled, inactive or destroyed it gets no Start/Update calls.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/ObjectId.h"
#include "engine/time/Routine.h"
#include "engine/time/Routines.h"

namespace engine {

class Scene;
class SceneObject;
class TemplateSettings;
class Transform;

class Component {
  public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *object_; }
    Scene& GetScene() const;
    Transform& GetTransform() const;
    ObjectId Id() const { return id_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const { return live_; }
    bool IsDestroyed() const { return destroyed_; }

    // Starts a routine owned by this component; it runs at once to its first wait. Refused with
    // a warning (invalid handle) while the object is inactive, as the routine would be stopped
    // at once anyway.
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    void StopRoutine(std::string_view name);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Called by template instantiation, before Awake, with the node's settings for this
    // component.
    virtual void Configure(const TemplateSettings& settings);

  protected:
    Component();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }

  private:
    friend class Scene;
    friend class SceneObject;

    // The per-frame calls, for a component to override (in any section). The scene keeps one
    // list per call and drops a component from it the first time these do-nothing versions
    // run for it, so the many components that never move cost nothing per frame. They are
    // private so that no override can call them as its "base" and be dropped by mistake.
    enum Phase : std::uint8_t { kFixedPhase = 1, kUpdatePhase = 2, kLatePhase = 4 };
    virtual void FixedUpdate(float) { idlePhases_ |= kFixedPhase; }
    virtual void Update(float) { idlePhases_ |= kUpdatePhase; }
    virtual void LateUpdate(float) { idlePhases_ |= kLatePhase; }

    SceneObject* object_ = nullptr;
    ObjectId id_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool destroyed_ = false;
    bool destroyNotified_ = false;  // OnDestroy ran
    bool awaitingStart_ = false;    // in the scene's start queue
    std::uint8_t idlePhases_ = 0;   // the Phase calls it does not override
    std::uint64_t createdFrame_ = 0;
};

}  // namespace engine
