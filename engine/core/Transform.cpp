/*
 * Works out an object's world matrix, scale and rotation from its local values and its parents,
 * only when asked. Local setters store a value and mark the object and everything below it stale;
 * Fresh later rebuilds from the parent down. World setters turn their argument into a local value,
 * then go through the local setters.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

const Transform* Transform::ParentTransform() const {
    SceneObject* parent = owner_->Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

// The comparison is exact: a rotation stored with w = -1 or a scale of 1.0001 does not count and
// takes the full multiplication.
bool Transform::IsIdentityLocal() const {
    const Quat& q = localRotation_;
    return localPosition_.x == 0.0f && localPosition_.y == 0.0f && localPosition_.z == 0.0f &&
           q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 1.0f && localScale_.x == 1.0f &&
           localScale_.y == 1.0f && localScale_.z == 1.0f;
}

// Folders and pool roots sit at the origin unturned: multiplying by their identity matrix
// changes no bit of the result, so the chain skips them (placing_).
const Transform& Transform::Fresh() const {
    if (!stale_) return *this;
    const Transform* parent = ParentTransform();
    if (parent) parent->Fresh();
    // placing_ is the nearest ancestor whose local matrix is not the identity. With a root at (1,
    // 0, 0), an identity folder and a child at (2, 0, 0), the child's placing_ is the root and its
    // world x is 3.
    placing_ = parent ? parent->placingBelow_ : nullptr;
    placingBelow_ = IsIdentityLocal() ? placing_ : this;
    const Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    world_ = placing_ ? placing_->world_ * local : local;
    worldScale_ = parent ? parent->worldScale_.Scaled(localScale_) : localScale_;
    rotationKnown_ = false;
    stale_ = false;
    return *this;
}

void Transform::MarkStale() {
    // Stopping here relies on everything below a stale object being stale already, which holds
    // because Fresh refreshes the parent before the object itself.
    if (stale_) return;
    stale_ = true;
    for (SceneObject* child : owner_->Children()) child->GetTransform().MarkStale();
}

void Transform::SetLocalRotation(Quat q) {
    localRotation_ = q.Normalized();
    eulerValid_ = false;
    MarkStale();
}

Vec3 Transform::LocalEuler() const {
    return eulerValid_ ? localEuler_ : localRotation_.ToEuler();
}

void Transform::SetLocalEuler(Vec3 degrees) {
    localRotation_ = Quat::FromEuler(degrees);
    // The angles are kept as given, so 450 reads back as 450 until SetLocalRotation drops them.
    localEuler_ = degrees;
    eulerValid_ = true;
    MarkStale();
}

Vec3 Transform::Position() const {
    // Only what is above matters: a moving object's own matrix is not worked out for it.
    const Transform* parent = ParentTransform();
    const Transform* p = parent ? parent->Fresh().placingBelow_ : nullptr;
    return p ? p->world_.TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* parent = ParentTransform();
    const Transform* p = parent ? parent->Fresh().placingBelow_ : nullptr;
    SetLocalPosition(p ? p->world_.Inverse().TransformPoint(world) : world);
}

Quat Transform::Rotation() const {
    Fresh();
    if (!rotationKnown_) {
        const Transform* parent = ParentTransform();
        if (!parent)
            worldRotation_ = localRotation_;
        else if (!placing_)  // below unturned folders only
            worldRotation_ = localRotation_.Normalized();
        else
            worldRotation_ = (parent->Rotation() * localRotation_).Normalized();
        rotationKnown_ = true;
    }
    return worldRotation_;
}

void Transform::SetRotation(Quat world) {
    const Transform* parent = ParentTransform();
    const bool placed = parent && parent->Fresh().placingBelow_;
    SetLocalRotation(placed ? parent->Rotation().Inverse() * world : world);
}

}  // namespace engine
