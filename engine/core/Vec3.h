/*
 * Value type for vector arithmetic: operators return new vectors, and the compound forms assign
 * the result of the plain ones. Length, Normalized and Distance all rest on Dot, and they are not
 * constexpr because they need std::sqrt.
 */
#pragma once
// Three floats: positions, directions, scales and Euler angles (degrees: x pitch, y yaw, z roll).
#include <cmath>

namespace engine {

struct Vec3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vec3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vec3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vec3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 Forward() { return {0.0f, 0.0f, 1.0f}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    // Compares components exactly, without a tolerance, so results of rounded arithmetic may
    // differ; a NaN component makes a vector unequal to itself.
    constexpr bool operator==(const Vec3&) const = default;

    // Component-wise product (scales).
    constexpr Vec3 Scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    constexpr float Dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
    constexpr Vec3 Cross(Vec3 o) const {
        // Right cross Up gives Forward, (0, 0, 1); swapping the operands flips the sign.
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    float Length() const { return std::sqrt(Dot(*this)); }
    // Unit vector in the same direction; zero stays zero.
    Vec3 Normalized() const {
        float len = Length();
        // The threshold keeps tiny lengths from being used as a divisor, so vectors of length
        // 1e-12 or less also become zero, as does one whose length is NaN.
        return len > 1e-12f ? *this / len : Vec3{};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    // Unclamped linear interpolation.
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

inline constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

}  // namespace engine
