#pragma once
// Tweens of a scene object's transform, bound to the object's id: they end, untouched, when the
// object is destroyed, and KillTweens(obj) stops them.
#include "engine/core/Vec3.h"
#include "engine/time/Tweens.h"

namespace engine {

class SceneObject;

struct TransformTweens {
    // World position.
    static TweenHandle Move(SceneObject& obj, Vec3 to, double duration);
    static TweenHandle LocalMove(SceneObject& obj, Vec3 to, double duration);
    // One axis of the local position (0 x, 1 y, 2 z).
    static TweenHandle LocalMoveAxis(SceneObject& obj, int axis, float to, double duration);
    static TweenHandle LocalScale(SceneObject& obj, Vec3 to, double duration);
    static TweenHandle LocalScale(SceneObject& obj, float uniform, double duration);
    static TweenHandle LocalScaleAxis(SceneObject& obj, int axis, float to, double duration);
    // Local Euler degrees, interpolated angle by angle.
    static TweenHandle LocalRotate(SceneObject& obj, Vec3 toEuler, double duration);
    // Every tween bound to the object; returns how many were running.
    static int KillTweens(SceneObject& obj, bool complete = false);
};

}  // namespace engine
