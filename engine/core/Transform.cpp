/*
 * Derives world placement from local values on every call by walking up the owner's parents. No
 * world value is stored, so a change to an ancestor shows in the next read. World setters convert
 * into the parents' space as it is at that moment and keep only the local result, so moving an
 * ancestor later carries the object along.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

const Transform* Transform::ParentTransform() const {
    SceneObject* parent = owner_->Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

bool Transform::IsIdentityLocal() const {
    const Quat& q = localRotation_;
    // Exact comparison: the negated identity (w = -1) is the same turn but fails here, which costs
    // a multiplication and nothing else.
    return localPosition_.x == 0.0f && localPosition_.y == 0.0f && localPosition_.z == 0.0f &&
           q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 1.0f && localScale_.x == 1.0f &&
           localScale_.y == 1.0f && localScale_.z == 1.0f;
}

// Folders and pool roots sit at the origin unturned: multiplying by their identity matrix
// changes no bit of the result, so the chain skips them.
const Transform* Transform::PlacingAncestor() const {
    const Transform* p = ParentTransform();
    while (p && p->IsIdentityLocal()) p = p->ParentTransform();
    return p;
}

void Transform::SetLocalRotation(Quat q) {
    localRotation_ = q.Normalized();
    // The stored angles no longer describe the rotation, so LocalEuler derives them from the
    // quaternion until SetLocalEuler runs again.
    eulerValid_ = false;
}

Vec3 Transform::LocalEuler() const {
    return eulerValid_ ? localEuler_ : localRotation_.ToEuler();
}

void Transform::SetLocalEuler(Vec3 degrees) {
    localRotation_ = Quat::FromEuler(degrees);
    localEuler_ = degrees;
    eulerValid_ = true;
}

Vec3 Transform::Position() const {
    const Transform* p = PlacingAncestor();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = PlacingAncestor();
    // With an unturned ancestor at x = 10 scaled by 2, world x = 14 is stored as local x = 2.
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

Quat Transform::Rotation() const {
    const Transform* p = ParentTransform();
    if (!p) return localRotation_;
    // Below unturned folders only: the chain would multiply by identities and normalise.
    if (!PlacingAncestor()) return localRotation_.Normalized();
    return (p->Rotation() * localRotation_).Normalized();
}

void Transform::SetRotation(Quat world) {
    const Transform* p = ParentTransform();
    // World is parent * local, so the inverse must stand on the left; quaternion products do not
    // commute.
    SetLocalRotation(p && PlacingAncestor() ? p->Rotation().Inverse() * world : world);
}

Vec3 Transform::LossyScale() const {
    const Transform* p = ParentTransform();
    return p ? p->LossyScale().Scaled(localScale_) : localScale_;
}

Mat4 Transform::LocalToWorld() const {
    Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    const Transform* p = PlacingAncestor();
    return p ? p->LocalToWorld() * local : local;
}

}  // namespace engine
