/*
 * Collects the particle effects below its object once, then calls Play on them in each frame whose
 * time scale is practically zero.
 */
#include "game/ui/PSHelper.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/station/ParticleFx.h"

namespace game {

void PSHelper::Awake() {
    for (ParticleFx* fx : Object().GetComponentsInChildren<ParticleFx>(true))
        systems_.push_back(fx->Object().Id());
}

void PSHelper::Update(float) {
    if (systems_.empty()) return;
    const engine::Clock& clock = GetScene().GetClock();
    if (std::fabs(clock.TimeScale()) >= 1e-6) return;
    // Paused: the frame's real time moves them on, from where they are.
    pausedTime_ += clock.UnscaledDeltaTime();
    // Ids are stored instead of pointers, so an effect destroyed since Awake is skipped here.
    for (engine::ObjectId id : systems_) {
        engine::SceneObject* o = GetScene().FindObject(id);
        if (!o || o->IsDestroyed()) continue;
        for (ParticleFx* fx : o->GetComponents<ParticleFx>()) fx->Play();
    }
}

}  // namespace game
