#pragma once
// Where a scene object sits: local position, rotation and scale relative to its parent, and the
// world values composed through the parent chain. Every scene object owns exactly one.
#include "engine/core/Mat4.h"
#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace engine {

class SceneObject;

class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return *owner_; }

    // Local values, relative to the parent (world values for a root).
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q);
    // Euler degrees (x pitch, y yaw, z roll). Returns the angles last set through
    // SetLocalEuler unchanged, so a tween between angles does not jump by 360.
    Vec3 LocalEuler() const;
    void SetLocalEuler(Vec3 degrees);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    // World values through the parent chain.
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    Vec3 EulerAngles() const { return Rotation().ToEuler(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::FromEuler(degrees)); }
    // Component-wise product of the scales up the chain (exact unless a parent is both
    // rotated and non-uniformly scaled).
    Vec3 LossyScale() const;

    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().TransformPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().TransformPoint(world); }
    // Directions of the local axes in world space.
    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }

  private:
    const Transform* ParentTransform() const;
    bool IsIdentityLocal() const;
    // The nearest ancestor that moves, turns or scales what is below it; null when none does.
    const Transform* PlacingAncestor() const;

    SceneObject* owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localEuler_{};
    bool eulerValid_ = true;  // localEuler_ matches localRotation_
    Vec3 localScale_ = Vec3::One();
};

}  // namespace engine
