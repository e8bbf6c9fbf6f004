#include "client/app/StationCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"

namespace client::app {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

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

bool StationCamera::Attached() const { return Rig() != nullptr; }

float StationCamera::MaxSize() const { return std::max(limits_.maxSize, gameMax_); }

void StationCamera::SetSize(float size) {
    if (!std::isfinite(size)) return;
    size_ = std::max(size, 0.5f);
}

engine::Vec3 StationCamera::Target() const {
    engine::SceneObject* rig = Rig();
    if (!rig) return {};
    engine::Vec3 p = rig->GetTransform().Position();
    return {p.x, 0.0f, p.z};
}

engine::Vec3 StationCamera::ClampPan(engine::Vec3 p) const {
    p.x = std::clamp(p.x, limits_.minX, limits_.maxX);
    p.z = std::clamp(p.z, limits_.minY, limits_.maxY);
    return p;
}

void StationCamera::SetTarget(float x, float z) {
    engine::SceneObject* rig = Rig();
    if (!rig || !std::isfinite(x) || !std::isfinite(z)) return;
    engine::Vec3 p = rig->GetTransform().Position();
    rig->GetTransform().SetPosition(ClampPan({x, p.y, z}));
}

void StationCamera::Pan(float dx, float dy, int height) {
    if (height <= 0) return;
    const float unitsPerPixel = 2.0f * size_ / static_cast<float>(height);
    // The ground is seen foreshortened along z by the tilt.
    const float along = std::max(std::sin(pitch_ * kDegToRad), 0.2f);
    engine::Vec3 t = Target();
    SetTarget(t.x - dx * unitsPerPixel, t.z + dy * unitsPerPixel / along);
}

void StationCamera::Zoom(float factor, float x, float y, int width, int height) {
    if (!(factor > 0.0f) || width <= 0 || height <= 0) return;
    const float before = size_;
    size_ = std::clamp(size_ * factor, limits_.minSize, std::max(limits_.minSize, MaxSize()));
    const float applied = size_ / before;
    // Keep the ground under (x, y) where it is: the offset from the centre scales with the size.
    const float cx = x - width * 0.5f, cy = y - height * 0.5f;
    Pan(-cx * (1.0f - applied) / applied, -cy * (1.0f - applied) / applied, height);
}

render::OrthoCamera StationCamera::View() const {
    render::OrthoCamera cam =
        render::OrthoCamera::LookingAt(Target(), pitch_, 0.0f, 200.0f, size_);
    cam.farClip = 600.0f;
    return cam;
}

}  // namespace client::app
