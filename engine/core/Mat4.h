#pragma once
// 4x4 float matrix, column-major (m[column * 4 + row]) as GL expects it.
#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace engine {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    // Translation * rotation * scale.
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);

    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }

    Mat4 operator*(const Mat4& o) const;
    Vec3 TransformPoint(Vec3 p) const;
    // Ignores the translation.
    Vec3 TransformVector(Vec3 v) const;
    // General inverse; a singular matrix gives identity.
    Mat4 Inverse() const;
    Vec3 Translation() const { return {m[12], m[13], m[14]}; }
};

}  // namespace engine
