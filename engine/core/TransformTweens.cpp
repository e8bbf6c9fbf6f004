/*
 * Builds tweens from pairs of Transform getters and setters, passed as member pointers so that two
 * helpers serve position, scale and angles. Vec3Tween drives three components together and
 * AxisTween drives one. Both run in the tween set of the object's scene under the object's id, the
 * same key KillTweens uses to stop them.
 */
#include "engine/core/TransformTweens.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

using V3 = std::array<float, 3>;

V3 ToArray(Vec3 v) {
    return {v.x, v.y, v.z};
}
Vec3 ToVec(const V3& a) {
    return {a[0], a[1], a[2]};
}

// The tween is bound to the object's id, so the scene kills it before the object is freed and
// the captured pointer is never used after that.
TweenHandle Vec3Tween(SceneObject& obj, Vec3 to, double duration, Vec3 (Transform::*get)() const,
                      void (Transform::*set)(Vec3)) {
    Transform* t = &obj.GetTransform();
    return obj.GetScene().GetTweens().To<3>(
        obj.Id(), [t, get] { return ToArray((t->*get)()); },
        [t, set](const V3& v) { (t->*set)(ToVec(v)); }, ToArray(to), duration);
}

TweenHandle AxisTween(SceneObject& obj, int axis, float to, double duration,
                      Vec3 (Transform::*get)() const, void (Transform::*set)(Vec3)) {
    Transform* t = &obj.GetTransform();
    // Out-of-range axes are clamped to keep the array index valid: -1 becomes 0 (x) and 7 becomes
    // 2 (z).
    const int a = axis < 0 ? 0 : (axis > 2 ? 2 : axis);
    return obj.GetScene().GetTweens().To(
        obj.Id(), [t, get, a] { return ToArray((t->*get)())[a]; },
        [t, get, set, a](float value) {
            // Reads the vector afresh at each step and replaces one component, so tweens on x and
            // y of the same object can run together without undoing each other.
            V3 v = ToArray((t->*get)());
            v[a] = value;
            (t->*set)(ToVec(v));
        },
        to, duration);
}

}  // namespace

TweenHandle TransformTweens::Move(SceneObject& obj, Vec3 to, double duration) {
    // SetPosition converts from world space at each step, so the path stays in world space even
    // while a parent moves.
    return Vec3Tween(obj, to, duration, &Transform::Position, &Transform::SetPosition);
}

TweenHandle TransformTweens::LocalMove(SceneObject& obj, Vec3 to, double duration) {
    return Vec3Tween(obj, to, duration, &Transform::LocalPosition, &Transform::SetLocalPosition);
}

TweenHandle TransformTweens::LocalMoveAxis(SceneObject& obj, int axis, float to, double duration) {
    return AxisTween(obj, axis, to, duration, &Transform::LocalPosition,
                     &Transform::SetLocalPosition);
}

TweenHandle TransformTweens::LocalScale(SceneObject& obj, Vec3 to, double duration) {
    return Vec3Tween(obj, to, duration, &Transform::LocalScale, &Transform::SetLocalScale);
}

TweenHandle TransformTweens::LocalScale(SceneObject& obj, float uniform, double duration) {
    return LocalScale(obj, Vec3{uniform, uniform, uniform}, duration);
}

TweenHandle TransformTweens::LocalScaleAxis(SceneObject& obj, int axis, float to, double duration) {
    return AxisTween(obj, axis, to, duration, &Transform::LocalScale, &Transform::SetLocalScale);
}

TweenHandle TransformTweens::LocalRotate(SceneObject& obj, Vec3 toEuler, double duration) {
    // Angles are plain numbers here: from 350 to 10 the object turns back through 180 rather than
    // 20 degrees forward. LocalEuler returns what the previous step set, which keeps the angles
    // continuous.
    return Vec3Tween(obj, toEuler, duration, &Transform::LocalEuler, &Transform::SetLocalEuler);
}

int TransformTweens::KillTweens(SceneObject& obj, bool complete) {
    return obj.GetScene().GetTweens().KillByTarget(obj.Id(), complete);
}

}  // namespace engine
