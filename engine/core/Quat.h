#pragma once
// Unit quaternion rotations. Euler angles are degrees applied roll (z), then pitch (x), then yaw
// (y) — a positive yaw turns +z forward towards +x, a positive pitch tips it down towards -y.
#include "engine/core/Vec3.h"

namespace engine {

struct Quat {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

    static constexpr Quat Identity() { return {}; }
    // Rotation from Euler degrees (x pitch, y yaw, z roll).
    static Quat FromEuler(Vec3 degrees);
    // Rotation of `degrees` about `axis` (need not be unit length; zero gives identity).
    static Quat AngleAxis(float degrees, Vec3 axis);
    // Rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
    // A zero forward gives identity.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    // Spherical interpolation along the shorter arc; t is clamped to [0, 1].
    static Quat Slerp(Quat a, Quat b, float t);

    // Euler degrees, each in [0, 360), that FromEuler maps back to this rotation.
    Vec3 ToEuler() const;
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;
    Vec3 Rotate(Vec3 v) const;
    // Angle in degrees between two rotations.
    static float Angle(Quat a, Quat b);

    Quat operator*(Quat o) const;
    Vec3 operator*(Vec3 v) const { return Rotate(v); }
};

}  // namespace engine
