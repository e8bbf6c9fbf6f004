/*
 * Moves the scene's rig object by comparing ground points on the plane y = 0, so that drags and
 * zooms hold the chosen ground under the pointer. The rig is kept as an id and looked up on each
 * use; while the lookup gives null, View falls back to a fixed downward camera and moves do
 * nothing. Pan and Zoom subtract two GroundAt results and pass the difference to MoveRig, which
 * applies the pan limits.
 */
#include "client/app/StationCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"

namespace client::app {

StationCamera::StationCamera() = default;

bool StationCamera::Attach(engine::Scene& scene) {
    scene_ = &scene;
    engine::SceneObject* rig = scene.Find("CameraRig");
    rigId_ = rig ? rig->Id() : engine::ObjectId{};
    return rig != nullptr;
}

engine::SceneObject* StationCamera::Rig() const {
    return scene_ && rigId_.Valid() ? scene_->FindObject(rigId_) : nullptr;
}

bool StationCamera::Attached() const {
    return Rig() != nullptr;
}

// With a limit of 20, a game cap of 35 gives 35, while a cap of 15 or the initial 0 leaves 20.
float StationCamera::MaxSize() const {
    return std::max(limits_.maxSize, gameMax_);
}

void StationCamera::SetSize(float size) {
    if (!std::isfinite(size)) return;
    size_ = std::max(size, 0.5f);
}

render::OrthoCamera StationCamera::View() const {
    render::OrthoCamera cam;
    cam.position = {0.0f, kRigHeight, 0.0f};
    cam.rotation = engine::Quat::FromEuler({90.0f, 0.0f, 0.0f});
    if (engine::SceneObject* rig = Rig()) {
        cam.position = rig->GetTransform().Position();
        cam.rotation = rig->GetTransform().Rotation();
    }
    cam.size = size_;
    cam.nearClip = 0.3f;
    cam.farClip = 1000.0f;
    return cam;
}

std::optional<engine::Vec3> StationCamera::GroundAt(float x, float y, int width, int height) const {
    if (width <= 0 || height <= 0) return std::nullopt;
    const render::Ray ray = View().ScreenToRay(x, y, width, height);
    if (std::fabs(ray.direction.y) < 1e-3f) return std::nullopt;
    const float t = -ray.origin.y / ray.direction.y;
    return ray.origin + ray.direction * t;
}

engine::Vec3 StationCamera::Target() const {
    if (!Rig()) return {};
    const render::OrthoCamera cam = View();
    const engine::Vec3 f = cam.Forward();
    if (std::fabs(f.y) < 1e-3f) return {cam.position.x, 0.0f, cam.position.z};
    return cam.position + f * (-cam.position.y / f.y);
}

engine::Vec3 StationCamera::ClampPan(engine::Vec3 p) const {
    p.x = std::clamp(p.x, limits_.minX, limits_.maxX);
    p.z = std::clamp(p.z, limits_.minY, limits_.maxY);
    return p;
}

void StationCamera::MoveRig(engine::Vec3 delta) {
    engine::SceneObject* rig = Rig();
    if (!rig || !std::isfinite(delta.x) || !std::isfinite(delta.z)) return;
    const engine::Vec3 p = rig->GetTransform().Position();
    // Only x and z change; the height stays, so the y part of a delta is dropped.
    rig->GetTransform().SetPosition(ClampPan({p.x + delta.x, p.y, p.z + delta.z}));
}

void StationCamera::SetTarget(float x, float z) {
    const engine::Vec3 t = Target();
    MoveRig({x - t.x, 0.0f, z - t.z});
}

void StationCamera::Pan(float fromX, float fromY, float toX, float toY, int width, int height) {
    const auto a = GroundAt(fromX, fromY, width, height);
    const auto b = GroundAt(toX, toY, width, height);
    if (!a || !b) return;
    MoveRig(*a - *b);
}

void StationCamera::Zoom(float factor, float x, float y, int width, int height) {
    if (!(factor > 0.0f) || width <= 0 || height <= 0) return;
    const auto before = GroundAt(x, y, width, height);
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. A size of 35 left by SetSize comes back into range here: with a maximum of 20, 35
    // × 1.1 = 38.5 becomes 20.
    size_ = std::clamp(size_ * factor, limits_.minSize, std::max(limits_.minSize, MaxSize()));
    const auto after = GroundAt(x, y, width, height);
    // Keep the ground under (x, y) where it is.
    if (before && after) MoveRig(*before - *after);
}

}  // namespace client::app
