/*
 * Builds the view and projection matrices of an orthographic camera and converts between world
 * points and pixels. WorldToScreen goes through both matrices, while ScreenToRay undoes the same
 * mapping directly from the camera's axes, so a change to one must be matched in the other. Both
 * divide by the viewport's width and height, which must not be zero.
 */
#include "client/render/OrthoCamera.h"

namespace client::render {

using engine::Mat4;
using engine::Vec3;

Mat4 LookMatrix(Vec3 eye, Vec3 right, Vec3 up, Vec3 forward) {
    Mat4 m;
    // Rows: right, up, -forward (GL looks down -z); the world's left-handed axes become GL's
    // right-handed eye space through that flip.
    Vec3 rows[3] = {right, up, -forward};
    for (int r = 0; r < 3; ++r) {
        m.At(r, 0) = rows[r].x;
        m.At(r, 1) = rows[r].y;
        m.At(r, 2) = rows[r].z;
        // Moves the eye to the origin: with the eye at y = 10 and up (0, 1, 0) the entry is -10,
        // so a point at y = 10 ends at 0.
        m.At(r, 3) = -rows[r].Dot(eye);
    }
    return m;
}

// Maps the box to [-1, 1] on each axis: eye z = -n becomes -1 and z = -f becomes 1. Opposite
// planes must differ, or the divisions fail.
Mat4 OrthoMatrix(float l, float r, float b, float t, float n, float f) {
    Mat4 m;
    m.At(0, 0) = 2.0f / (r - l);
    m.At(1, 1) = 2.0f / (t - b);
    m.At(2, 2) = -2.0f / (f - n);
    m.At(0, 3) = -(r + l) / (r - l);
    m.At(1, 3) = -(t + b) / (t - b);
    m.At(2, 3) = -(f + n) / (f - n);
    return m;
}

OrthoCamera OrthoCamera::LookingAt(Vec3 target, float pitch, float yaw, float distance,
                                   float size) {
    OrthoCamera cam;
    cam.rotation = engine::Quat::FromEuler({pitch, yaw, 0});
    // Backing off along the view direction keeps the target in the middle of the picture.
    cam.position = target - cam.Forward() * distance;
    cam.size = size;
    return cam;
}

Mat4 OrthoCamera::View() const {
    return LookMatrix(position, Right(), Up(), Forward());
}

Mat4 OrthoCamera::Projection(float aspect) const {
    // Size 15 at aspect 0.5 shows 30 units in height and 15 in width.
    float halfW = size * aspect;
    return OrthoMatrix(-halfW, halfW, -size, size, nearClip, farClip);
}

Vec3 OrthoCamera::WorldToScreen(Vec3 world, int width, int height) const {
    float aspect = static_cast<float>(width) / static_cast<float>(height);
    Vec3 ndc = ViewProjection(aspect).TransformPoint(world);
    // y is flipped because pixels count down from the top: in a 540×960 viewport the centre of the
    // view gives (270, 480).
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(width),
            (0.5f - ndc.y * 0.5f) * static_cast<float>(height), ndc.z * 0.5f + 0.5f};
}

Ray OrthoCamera::ScreenToRay(float x, float y, int width, int height) const {
    float aspect = static_cast<float>(width) / static_cast<float>(height);
    float nx = x / static_cast<float>(width) * 2.0f - 1.0f;
    float ny = 1.0f - y / static_cast<float>(height) * 2.0f;
    // Rays of an orthographic camera are parallel, so the pixel moves the origin and the direction
    // stays the same.
    Vec3 origin =
        position + Right() * (nx * size * aspect) + Up() * (ny * size) + Forward() * nearClip;
    return {origin, Forward()};
}

}  // namespace client::render
