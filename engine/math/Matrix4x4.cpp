// Building placements and projections.
#include "engine/math/Matrix4x4.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

// Builds the matrices that place nodes and project views, each by starting from the identity that
// a default Matrix4x4 holds and writing the entries that differ. InverseRigid reuses TRS with the
// inverse rotation and a scale of one, then writes the translation itself. TRS and InverseRigid
// expect a unit quaternion. The projections divide by the aspect and by far minus near, so neither
// may be zero.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion q, Vector3 scale) {
    // The rotation matrix of a unit quaternion, its columns scaled.
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 out;
    // Each group of four is one column: the turned x, y and z axes, then the position. For 90
    // degrees about y, yy and wy are 0.5, so the first column is (0, 0, -1) times scale.x.
    out.m = {(1.0f - 2.0f * (yy + zz)) * scale.x,
             2.0f * (xy + wz) * scale.x,
             2.0f * (xz - wy) * scale.x,
             0.0f,
             2.0f * (xy - wz) * scale.y,
             (1.0f - 2.0f * (xx + zz)) * scale.y,
             2.0f * (yz + wx) * scale.y,
             0.0f,
             2.0f * (xz + wy) * scale.z,
             2.0f * (yz - wx) * scale.z,
             (1.0f - 2.0f * (xx + yy)) * scale.z,
             0.0f,
             position.x,
             position.y,
             position.z,
             1.0f};
    return out;
}

Matrix4x4 Matrix4x4::InverseRigid(Vector3 position, Quaternion rotation) {
    const Quaternion inverse = Quaternion::Inverse(rotation);
    Matrix4x4 out = TRS({}, inverse, Vector3::One());
    // Undoing p * R + t means subtracting t before turning back, so the negated position is itself
    // turned.
    const Vector3 moved = inverse * (Vector3::Zero() - position);
    out.At(0, 3) = moved.x;
    out.At(1, 3) = moved.y;
    out.At(2, 3) = moved.z;
    return out;
}

Matrix4x4 Matrix4x4::Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane) {
    const float halfHeight = std::tan(verticalFovDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 out;
    // The identity's 1 at (3, 3) must go, as w has to be exactly the view z for the divide.
    out.m.fill(0.0f);
    out.At(0, 0) = 1.0f / (halfHeight * aspect);
    out.At(1, 1) = 1.0f / halfHeight;
    // With near 1 and far 3 these two entries are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3
    // gives 3 / 3 = 1.
    out.At(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
    out.At(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    out.At(3, 2) = 1.0f;
    return out;
}

Matrix4x4 Matrix4x4::Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane) {
    Matrix4x4 out;
    // The bottom row stays 0, 0, 0, 1 from the identity, so w is 1 and size does not change with
    // depth.
    out.At(0, 0) = 1.0f / (halfHeight * aspect);
    out.At(1, 1) = 1.0f / halfHeight;
    out.At(2, 2) = 2.0f / (farPlane - nearPlane);
    out.At(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return out;
}

}  // namespace engine
