#pragma once
// How a single-instance manager comes to exist: an existing component of its class in the scene
// is adopted, otherwise a new scene object named after the class gets one; either way its
// OnInstanceInit runs once, right then.
#include <utility>

#include "engine/core/Scene.h"

namespace game {

template <class T, class... Args>
T* CreateManager(engine::Scene& scene, Args&&... args) {
    T* manager = scene.FindComponent<T>(/*includeInactive=*/true);
    if (!manager)
        manager = scene.CreateObject(T::kClassName)
                      ->template AddComponent<T>(std::forward<Args>(args)...);
    manager->OnInstanceInit();
    return manager;
}

}  // namespace game
