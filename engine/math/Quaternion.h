// Unit quaternion rotations. Euler angles are degrees applied Z, then X, then Y (so Euler(x, y, z) = Ry * Rx * Rz).
#pragma once

#include <span>

#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Rotation whose forward (z) axis is `forward` and whose up axis is as close as possible to `up`.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // LookRotation of a forward already of unit length (or zero), such as a curve's tangent: it is taken as it is
    // rather than normalised again.
    static Quaternion LookRotationUnit(Vector3 unitForward, Vector3 up = Vector3::Up());
    // LookRotationUnit with the world's up of each of `unitForwards`, into the entry of the same index of
    // `rotations` (at least as many): the same bits, for less than one by one, as level looks go side by side.
    static void LookRotationsUnit(std::span<const Vector3> unitForwards, std::span<Quaternion> rotations);
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);

    // Euler angles in degrees, each in [0, 360).
    Vector3 EulerAngles() const;
    Quaternion Normalized() const;

    constexpr Quaternion operator*(Quaternion r) const {
        return {w * r.x + x * r.w + y * r.z - z * r.y, w * r.y + y * r.w + z * r.x - x * r.z,
                w * r.z + z * r.w + x * r.y - y * r.x, w * r.w - x * r.x - y * r.y - z * r.z};
    }
    Vector3 operator*(Vector3 v) const;
    constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace engine
