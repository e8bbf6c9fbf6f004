#pragma once
// The station's orthographic camera. `size` is half the view height in world units, as the
// camera code and the zoom limits speak of it; the width follows the viewport's aspect.
// The world is y-up with +z forward and +x right (the engine's Transform axes); the camera looks
// along its rotation's forward.
#include "client/render/Color.h"
#include "engine/core/Mat4.h"
#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace client::render {

struct Ray {
    engine::Vec3 origin;
    engine::Vec3 direction;  // unit length
};

class OrthoCamera {
  public:
    engine::Vec3 position{0, 449, 0};
    engine::Quat rotation = engine::Quat::FromEuler({50, 0, 0});
    float size = 15.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Color background{0.78f, 0.86f, 0.93f, 1.0f};

    // A camera `distance` away from `target`, tipped down by `pitch` degrees and turned by `yaw`.
    static OrthoCamera LookingAt(engine::Vec3 target, float pitch, float yaw, float distance,
                                 float size);

    engine::Vec3 Forward() const { return rotation * engine::Vec3::Forward(); }
    engine::Vec3 Up() const { return rotation * engine::Vec3::Up(); }
    engine::Vec3 Right() const { return rotation * engine::Vec3::Right(); }

    // World to GL eye space (right-handed, looking down -z).
    engine::Mat4 View() const;
    engine::Mat4 Projection(float aspect) const;
    engine::Mat4 ViewProjection(float aspect) const { return Projection(aspect) * View(); }

    // Pixel position of a world point in a width×height viewport, (0, 0) at the top left;
    // z is the depth in [0, 1] from the near to the far plane.
    engine::Vec3 WorldToScreen(engine::Vec3 world, int width, int height) const;
    // The ray through a pixel (top-left origin), from the near plane along the view.
    Ray ScreenToRay(float x, float y, int width, int height) const;
};

// GL eye matrix for an eye at `eye` with the given orthonormal basis.
engine::Mat4 LookMatrix(engine::Vec3 eye, engine::Vec3 right, engine::Vec3 up,
                        engine::Vec3 forward);
// GL orthographic projection; near and far are distances along the view.
engine::Mat4 OrthoMatrix(float left, float right, float bottom, float top, float nearClip,
                         float farClip);

}  // namespace client::render
