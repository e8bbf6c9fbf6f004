#pragma once
// Where a scene object sits: local position, rotation and scale relative to its parent, and the
// world values composed through the parent chain. Every scene object owns exactly one.
// The world values are kept once worked out and worked out again only after a write to this
// transform or one above it (a write, or a new parent, marks the subtree below as stale), so
// reading them costs nothing while nothing moves; they are the same bits as composing anew.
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
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        MarkStale();
    }
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q);
    // Euler degrees (x pitch, y yaw, z roll). Returns the angles last set through
    // SetLocalEuler unchanged, so a tween between angles does not jump by 360.
    Vec3 LocalEuler() const;
    void SetLocalEuler(Vec3 degrees);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        MarkStale();
    }

    // World values through the parent chain.
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    Vec3 EulerAngles() const { return Rotation().ToEuler(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::FromEuler(degrees)); }
    // Component-wise product of the scales up the chain (exact unless a parent is both
    // rotated and non-uniformly scaled).
    Vec3 LossyScale() const { return Fresh().worldScale_; }

    Mat4 LocalToWorld() const { return Fresh().world_; }
    Mat4 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().TransformPoint(local); }

    // The parent changed (the scene calls it): the world values below are stale.
    void ParentChanged() { MarkStale(); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().TransformPoint(world); }
    // Directions of the local axes in world space.
    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }

  private:
    const Transform* ParentTransform() const;
    bool IsIdentityLocal() const;
    // The nearest ancestor that moves, turns or scales what is below it; null when none does.
    const Transform* PlacingAncestor() const { return Fresh().placing_; }
    // This transform and all below it are stale. A stale transform's whole subtree is stale
    // already (fresh values are worked out from the top down), so the walk stops there.
    void MarkStale();
    // The world values, worked out again (with those above) when stale.
    const Transform& Fresh() const;

    SceneObject* owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localEuler_{};
    bool eulerValid_ = true;  // localEuler_ matches localRotation_
    Vec3 localScale_ = Vec3::One();

    // The world values, valid while !stale_.
    mutable bool stale_ = true;
    mutable const Transform* placing_ = nullptr;       // PlacingAncestor()
    mutable const Transform* placingBelow_ = nullptr;  // the children's PlacingAncestor()
    mutable Mat4 world_;
    mutable bool rotationKnown_ = false;  // worldRotation_ is worked out (on demand)
    mutable Quat worldRotation_;
    mutable Vec3 worldScale_;
};

}  // namespace engine
