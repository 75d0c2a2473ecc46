// Quaternion construction, conversion to and from Euler angles, and vector rotation.
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/FloatLanes.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Rotation from an orthonormal basis given as its three columns.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    // Named by row, then column, so the basis vectors fill the columns.
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch solves first for a component that is large enough to divide by; s is four times
    // its size. Here a positive trace means w is above 0.5. A half turn about y has trace -1 and
    // m11 = 1, so it takes the third branch: s = 4, y = 1 and the rest 0.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    // Takes out the rounding left by a basis that is only nearly orthonormal.
    return q.Normalized();
}

// FromBasis of the basis that looks along the level unit direction (sine, 0, cosine) with up upright, by its
// half-angle formulas: the same branches and signs, without building and normalising the basis. The y and w of the
// turn, written once for one look (float) and for several side by side (FloatLanes).
template <typename F>
void LevelTurn(F sine, F cosine, F& y, F& w) {
    // The level basis has the diagonal cosine, 1, cosine, hence this trace.
    const F trace = 2.0f * cosine + 1.0f;
    const auto positive = trace > 0.0f;
    // The root is taken of at least 1 on the positive side and at least 3 on the other, so s is
    // never near zero. Straight back (sine 0, cosine -1) gives s = 4, y = 1, w = 0.
    const F s = Sqrt(positive ? trace + 1.0f : 2.0f - 2.0f * cosine) * 2.0f;
    const F quarter = 0.25f * s;
    const F half = 2.0f * sine / s;
    y = positive ? half : quarter;
    w = positive ? quarter : half;
}

Quaternion LevelTurn(float sine, float cosine) {
    Quaternion q{};
    LevelTurn(sine, cosine, q.y, q.w);
    return q;
}

// Whether LookRotationUnit with the world's up takes a forward as a level turn.
bool IsLevel(Vector3 unitForward) {
    // The zero vector is kept out because LevelTurn would give it w of about 0.71 and not the
    // identity.
    return unitForward.y == 0.0f && unitForward.SqrMagnitude() != 0.0f;
}

float WrapDegrees(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // A tiny negative angle plus 360 can round to 360 itself, which would fall outside the
    // half-open range.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    return AngleAxis(yDegrees, Vector3::Up()) * AngleAxis(xDegrees, Vector3::Right()) *
           AngleAxis(zDegrees, Vector3::Forward());
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    // Normalized gives zero for an axis too short to have a direction; going on would yield a
    // quaternion that is not of unit length.
    if (n.SqrMagnitude() == 0.0f) return Identity();
    // A quaternion acts on both sides of a vector, so it holds half the angle: 90 degrees about y
    // is (0, 0.707, 0, 0.707).
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    return LookRotationUnit(forward.Normalized(), up);
}

Quaternion Quaternion::LookRotationUnit(Vector3 f, Vector3 up) {
    // LookRotation also ends here for a forward too short to normalise.
    if (f.SqrMagnitude() == 0.0f) return Identity();
    // Most looks are along the ground with the world's up: a turn about the up axis alone.
    if (f.y == 0.0f && up == Vector3::Up()) return LevelTurn(f.x, f.z);
    // In this frame up x forward is right: (0, 1, 0) x (0, 0, 1) = (1, 0, 0).
    Vector3 right = Vector3::Cross(up, f);
    // A forward along `up` leaves no right axis to build on, so the shortest turn from z is used
    // and `up` has no say.
    if (right.SqrMagnitude() < 1e-12f) return FromToRotation(Vector3::Forward(), f);
    right = right.Normalized();
    // The up axis is rebuilt from the other two, as the given `up` need not be perpendicular to
    // the forward.
    return FromBasis(right, Vector3::Cross(f, right), f);
}

void Quaternion::LookRotationsUnit(std::span<const Vector3> unitForwards, std::span<Quaternion> rotations) {
    const size_t n = unitForwards.size();
    size_t i = 0;
    // A single leftover gains nothing from lanes and goes to the last loop: five forwards make one
    // batch of four and one alone.
    for (; n - i >= 2; i += std::min(kFloatLanes, n - i)) {
        const size_t count = std::min(kFloatLanes, n - i);
        const std::span<const Vector3> forwards = unitForwards.subspan(i, count);
        // One forward that is not level sends its whole batch through the general path, as the
        // lanes know only the level formulas.
        if (!std::all_of(forwards.begin(), forwards.end(), IsLevel)) {
            for (size_t k = 0; k < count; ++k)
                rotations[i + k] = LookRotationUnit(forwards[k]);
            continue;
        }
        // Lanes past the last forward repeat it.
        const auto lane = [&](size_t k) { return forwards[std::min(k, count - 1)]; };
        FloatLanes y;
        FloatLanes w;
        LevelTurn(FloatLanes{lane(0).x, lane(1).x, lane(2).x, lane(3).x},
                  FloatLanes{lane(0).z, lane(1).z, lane(2).z, lane(3).z}, y, w);
        // Stores `count` results only, so the repeated lanes never write past the batch.
        for (size_t k = 0; k < count; ++k)
            rotations[i + k] = {0.0f, y[k], 0.0f, w[k]};
    }
    for (; i < n; ++i)
        rotations[i] = LookRotationUnit(unitForwards[i]);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    const float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return Identity();
    // Opposite directions have a zero cross product and so no axis of their own; any perpendicular
    // axis will do for the half turn.
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        // When `a` lies along x the first cross product vanishes, and up is then certain to be
        // perpendicular.
        if (axis.SqrMagnitude() < 1e-12f) axis = Vector3::Cross(Vector3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // Adding 1 to the dot product halves the angle once normalised: at a right angle c has length
    // 1 and w is 1, so both become 0.707, a 90 degree turn. A zero input gives (0, 0, 0, 1).
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, hence the absolute value; the cap keeps rounding out of
    // acos's undefined range.
    const float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    // Angles below about 0.16 degrees are reported as exactly 0.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    // Flipping the sign of `b` keeps its rotation but makes the blend take the shorter way round.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations would divide by a sine close to zero, so they are blended linearly
    // and normalised.
    if (d > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .Normalized();
    }
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Vector3 Quaternion::EulerAngles() const {
    // Rotation matrix entries of Ry * Rx * Rz that fix the three angles.
    const float m12 = 2.0f * (y * z - w * x);
    // Rounding can push the sine just past 1, where asin gives NaN.
    const float sinX = Mathf::Clamp(-m12, -1.0f, 1.0f);
    const float ax = std::asin(sinX);
    float ay, az;
    // Within about 0.8 degrees of straight up or down, the Y and Z turns share an axis and cannot
    // be told apart. Z is then set to 0 and Y carries both: Euler(90, 30, 10) comes back as (90,
    // 20, 0).
    if (std::fabs(sinX) < 0.9999f) {
        ay = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        az = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        ay = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        az = 0.0f;
    }
    return {WrapDegrees(ax * Mathf::Rad2Deg), WrapDegrees(ay * Mathf::Rad2Deg), WrapDegrees(az * Mathf::Rad2Deg)};
}

Quaternion Quaternion::Normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    return m > 0.0f ? Quaternion{x / m, y / m, z / m, w / m} : Identity();
}

Vector3 Quaternion::operator*(Vector3 v) const {
    const Vector3 u{x, y, z};
    // The product q * v * inverse(q) multiplied out, valid for unit length only. For 90 degrees
    // about y and v = (0, 0, 1), t is (1.414, 0, 0), and the sum v + (1, 0, 0) + (0, 0, -1) is (1,
    // 0, 0).
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

}  // namespace engine
