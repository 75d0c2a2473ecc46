#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "tests/engine/math/ExpectVector.h"

namespace engine {
namespace {

TEST(Quaternion, EulerTurnsTheBasisTheEngineWay) {
    ExpectNear(Quaternion::Euler(0.0f, 90.0f, 0.0f) * Vector3::Forward(), Vector3::Right(), 1e-6f, "yaw");
    ExpectNear(Quaternion::Euler(90.0f, 0.0f, 0.0f) * Vector3::Forward(), Vector3::Down(), 1e-6f, "pitch");
    ExpectNear(Quaternion::Euler(0.0f, 0.0f, 90.0f) * Vector3::Right(), Vector3::Up(), 1e-6f, "roll");
    // Z first, then X, then Y.
    const Quaternion combined = Quaternion::Euler(30.0f, 40.0f, 50.0f);
    const Quaternion ordered = Quaternion::AngleAxis(40.0f, Vector3::Up()) *
                               Quaternion::AngleAxis(30.0f, Vector3::Right()) *
                               Quaternion::AngleAxis(50.0f, Vector3::Forward());
    EXPECT_LT(Quaternion::Angle(combined, ordered), 1e-2f);
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {
        {0.0f, 0.0f, 0.0f},      {10.0f, 20.0f, 30.0f}, {80.0f, 200.0f, 350.0f},
        {300.0f, 45.0f, 120.0f}, {0.0f, 270.0f, 0.0f},
    };
    for (Vector3 angles : cases) {
        const std::string name = ToString(angles);
        ExpectNear(Quaternion::Euler(angles).EulerAngles(), angles, 1e-3f, name);
    }
    // At the poles the angles are not unique; the rotation they rebuild must still be the same.
    const Vector3 poles[] = {{90.0f, 30.0f, 0.0f}, {270.0f, 30.0f, 0.0f}, {90.0f, 0.0f, 40.0f}, {-90.0f, 10.0f, 20.0f}};
    for (Vector3 angles : poles) {
        const Quaternion q = Quaternion::Euler(angles);
        const Quaternion rebuilt = Quaternion::Euler(q.EulerAngles());
        ExpectNear(rebuilt * Vector3::Forward(), q * Vector3::Forward(), 1e-3f, "forward at " + ToString(angles));
        ExpectNear(rebuilt * Vector3::Up(), q * Vector3::Up(), 1e-3f, "up at " + ToString(angles));
    }
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUpUpright) {
    const Vector3 directions[] = {{1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, {3.0f, 4.0f, -2.0f}, {-1.0f, -5.0f, 0.5f}};
    for (Vector3 direction : directions) {
        const Quaternion q = Quaternion::LookRotation(direction);
        const std::string name = ToString(direction);
        ExpectNear(q * Vector3::Forward(), direction.Normalized(), 1e-5f, name);
        // Up stays in the vertical plane through the look direction, on the upper side.
        const Vector3 up = q * Vector3::Up();
        EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(Vector3::Up(), direction).Normalized()), 0.0f, 1e-5f) << name;
        EXPECT_GT(up.y, 0.0f) << name;
    }
    ExpectNear(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up(), 1e-5f, "straight up");
}

// Level looks take a shorter way than tilted ones; a look tilted by a hair must give the same quaternion, sign and
// all, around the whole circle and about the angles where the basis changes branch (120, 180 and 240 degrees).
TEST(Quaternion, LevelLooksAgreeWithLooksTiltedByAHair) {
    std::vector<float> angles = {120.0f, 180.0f, 240.0f, 119.999f, 240.001f, 180.001f};
    for (int tenths = 0; tenths < 3600; tenths += 7)
        angles.push_back(static_cast<float>(tenths) / 10.0f);
    for (const float degrees : angles) {
        const float radians = degrees * Mathf::Deg2Rad;
        const Vector3 level{std::sin(radians), 0.0f, std::cos(radians)};
        const Quaternion q = Quaternion::LookRotation(level);
        const Quaternion tilted = Quaternion::LookRotation(level + Vector3{0.0f, 1e-6f, 0.0f});
        const std::string name = std::to_string(degrees);
        EXPECT_NEAR(q.x, tilted.x, 1e-5f) << name;
        EXPECT_NEAR(q.y, tilted.y, 1e-5f) << name;
        EXPECT_NEAR(q.z, tilted.z, 1e-5f) << name;
        EXPECT_NEAR(q.w, tilted.w, 1e-5f) << name;
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f) << name;
        ExpectNear(q * Vector3::Forward(), level, 1e-6f, name);
    }
}

// A forward known to be of unit length is not normalised again: the look differs from the normalising one only by
// the rounding of that normalisation, level or tilted, and a zero forward still looks nowhere.
TEST(Quaternion, LooksAlongAUnitForwardMatchTheNormalisingLook) {
    std::vector<Vector3> forwards = {
        Vector3::Forward(), Vector3::Right(), Vector3::Back(), Vector3::Up(), {0.6f, 0.0f, 0.8f}};
    for (int degrees = 0; degrees < 360; degrees += 11) {
        const float radians = static_cast<float>(degrees) * Mathf::Deg2Rad;
        forwards.push_back(Vector3{std::sin(radians), 0.0f, std::cos(radians)}.Normalized());
        forwards.push_back(Vector3{std::sin(radians), 0.3f, std::cos(radians)}.Normalized());
    }
    for (const Vector3 forward : forwards) {
        const Quaternion unit = Quaternion::LookRotationUnit(forward);
        const Quaternion q = Quaternion::LookRotation(forward);
        const std::string name = ToString(forward);
        EXPECT_NEAR(unit.x, q.x, 3e-7f) << name;
        EXPECT_NEAR(unit.y, q.y, 3e-7f) << name;
        EXPECT_NEAR(unit.z, q.z, 3e-7f) << name;
        EXPECT_NEAR(unit.w, q.w, 3e-7f) << name;
    }
    EXPECT_EQ(Quaternion::LookRotationUnit(Vector3::Zero()), Quaternion::Identity());
}

// Looks asked for together are the single looks to the bit: level ones about the branch angles of the turn, with
// tilted, upright and zero forwards among them, in batches of every size from one to nine.
TEST(Quaternion, LooksAskedTogetherAreTheSingleLooksToTheBit) {
    std::vector<Vector3> forwards;
    for (const float degrees : {0.0f, 90.0f, 119.999f, 120.0f, 120.001f, 180.0f, 239.999f, 240.0f, 240.001f, -0.0f})
        forwards.push_back({std::sin(degrees * Mathf::Deg2Rad), 0.0f, std::cos(degrees * Mathf::Deg2Rad)});
    for (int degrees = 0; degrees < 360; degrees += 7) {
        const float radians = static_cast<float>(degrees) * Mathf::Deg2Rad;
        forwards.push_back({std::sin(radians), 0.0f, std::cos(radians)});
        if (degrees % 5 == 0) forwards.push_back(Vector3{std::sin(radians), 0.3f, std::cos(radians)}.Normalized());
    }
    forwards.insert(forwards.begin() + 13, {Vector3::Zero(), Vector3::Up(), {-0.0f, 0.0f, -1.0f}});
    const auto bits = [](Quaternion q) {
        return std::array<uint32_t, 4>{std::bit_cast<uint32_t>(q.x), std::bit_cast<uint32_t>(q.y),
                                       std::bit_cast<uint32_t>(q.z), std::bit_cast<uint32_t>(q.w)};
    };
    std::vector<Quaternion> rotations(forwards.size());
    for (size_t size = 1; size <= 9; ++size) {
        for (size_t first = 0; first < forwards.size(); first += size) {
            const size_t count = std::min(size, forwards.size() - first);
            Quaternion::LookRotationsUnit(std::span(forwards).subspan(first, count),
                                          std::span(rotations).subspan(first, count));
        }
        for (size_t i = 0; i < forwards.size(); ++i)
            EXPECT_EQ(bits(rotations[i]), bits(Quaternion::LookRotationUnit(forwards[i])))
                << ToString(forwards[i]) << " in batches of " << size;
    }
}

}  // namespace
}  // namespace engine
