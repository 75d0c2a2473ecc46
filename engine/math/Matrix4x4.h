// A 4x4 transform in column-major order (as GPU uniforms and instance attributes take it): placement of nodes and
// the view and projection of cameras, in the engine's left-handed convention (z forward).
#pragma once

#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
};

struct Matrix4x4 {
    // m[column * 4 + row]
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Matrix4x4 Identity() { return {}; }
    // Translation * rotation * scale, the placement of a node relative to its parent.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // The inverse of a rigid placement (no scale): what a camera's node turns into its view.
    static Matrix4x4 InverseRigid(Vector3 position, Quaternion rotation);
    // Projections onto clip space for a view whose z looks forward, depth -1 at `nearPlane` to 1 at `farPlane`.
    static Matrix4x4 Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane);
    static Matrix4x4 Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane);

    constexpr float At(int row, int column) const { return m[static_cast<size_t>(column * 4 + row)]; }
    constexpr float& At(int row, int column) { return m[static_cast<size_t>(column * 4 + row)]; }

    constexpr Matrix4x4 operator*(const Matrix4x4& r) const {
        Matrix4x4 out;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row)
                out.At(row, c) = At(row, 0) * r.At(0, c) + At(row, 1) * r.At(1, c) + At(row, 2) * r.At(2, c) +
                                 At(row, 3) * r.At(3, c);
        return out;
    }
    // The product of two placements (bottom rows 0, 0, 0, 1), for a quarter of the work of the general one.
    static constexpr Matrix4x4 MultiplyAffine(const Matrix4x4& a, const Matrix4x4& b) {
        Matrix4x4 out;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 3; ++row)
                out.At(row, c) = a.At(row, 0) * b.At(0, c) + a.At(row, 1) * b.At(1, c) + a.At(row, 2) * b.At(2, c) +
                                 (c == 3 ? a.At(row, 3) : 0.0f);
        return out;
    }
    constexpr Vector4 operator*(Vector4 v) const {
        return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z + At(0, 3) * v.w,
                At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z + At(1, 3) * v.w,
                At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z + At(2, 3) * v.w,
                At(3, 0) * v.x + At(3, 1) * v.y + At(3, 2) * v.z + At(3, 3) * v.w};
    }
    constexpr Vector3 MultiplyPoint(Vector3 p) const {
        const Vector4 r = *this * Vector4{p.x, p.y, p.z, 1.0f};
        return {r.x, r.y, r.z};
    }
    constexpr Vector3 Translation() const { return {At(0, 3), At(1, 3), At(2, 3)}; }
    constexpr bool operator==(const Matrix4x4&) const = default;
};

}  // namespace engine
