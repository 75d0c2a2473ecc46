// The curve through points: its length and shape on a ring, wrapping, tangents, even speed, nearest distances.
#include "engine/spline/SplineCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "tests/engine/math/ExpectVector.h"
#include "tests/engine/spline/ExpectSamePoses.h"

namespace engine {
namespace {

// `count` points evenly around a circle of `radius` in the ground plane, laid out as the track lays its own:
// point i at (sin(i * step), 0, cos(i * step)) * radius.
std::vector<Vector3> Ring(int count, float radius) {
    std::vector<Vector3> points;
    for (int i = 0; i < count; ++i) {
        const float angle = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(count);
        points.push_back({std::sin(angle) * radius, 0.0f, std::cos(angle) * radius});
    }
    return points;
}

SplineCurve Loop(int count, float radius) {
    SplineCurve curve;
    curve.Build(Ring(count, radius), true, CurveShape::Round, 32);
    return curve;
}

// An uneven open path, as the flying icon's wander paths are: short and long legs, up and down.
const std::vector<Vector3> kWander = {{0, 0, 0}, {40, 90, 0}, {60, -50, 0}, {260, 30, 0}, {275, 0, 0}};

TEST(SplineCurve, RoundLoopThroughRingPointsStaysOnTheCircle) {
    for (const int count : {4, 8}) {
        for (const float radius : {1.0f, 14.0f, 18.0f}) {
            const SplineCurve curve = Loop(count, radius);
            const std::string what = std::to_string(count) + " points, r " + std::to_string(radius);
            const float circle = 2.0f * Mathf::PI * radius;
            EXPECT_NEAR(curve.Length(), circle, circle * 1e-4f) << what;
            for (int i = 0; i < 64; ++i) {
                const Vector3 p = curve.PositionAt(curve.Length() * static_cast<float>(i) / 64.0f);
                EXPECT_NEAR(p.Magnitude(), radius, radius * 3e-4f) << what << ", sample " << i;
                EXPECT_EQ(p.y, 0.0f) << what;
            }
        }
    }
}

TEST(SplineCurve, CatmullRomLoopOfFourPointsCutsInsideTheCircle) {
    SplineCurve curve;
    curve.Build(Ring(4, 1.0f), true, CurveShape::CatmullRom, 32);
    // Midway between two points the uniform-spaced Catmull-Rom loop sits at 0.884 of the radius.
    EXPECT_NEAR(curve.PositionAt(curve.Length() / 8.0f).Magnitude(), 0.884f, 0.001f);
    EXPECT_LT(curve.Length(), 0.95f * 2.0f * Mathf::PI);
}

TEST(SplineCurve, ClosedLoopStartsAtItsFirstPointAndWrapsBothWays) {
    const SplineCurve curve = Loop(4, 14.0f);
    const float length = curve.Length();
    ExpectNear(curve.PositionAt(0.0f), {0, 0, 14}, 1e-4f, "start");
    // Evenly spaced points sit a quarter of the loop apart, in the order given.
    ExpectNear(curve.PositionAt(length / 4.0f), {14, 0, 0}, 1e-2f, "quarter");
    ExpectNear(curve.PositionAt(length / 2.0f), {0, 0, -14}, 1e-2f, "half");
    for (const float d : {0.0f, 3.7f, 40.0f, length - 0.01f}) {
        const Vector3 at = curve.PositionAt(d);
        ExpectNear(curve.PositionAt(d + length), at, 2e-3f, "one lap on from " + std::to_string(d));
        ExpectNear(curve.PositionAt(d - length), at, 2e-3f, "one lap back from " + std::to_string(d));
        ExpectNear(curve.PositionAt(d + 3.0f * length), at, 5e-3f, "three laps on from " + std::to_string(d));
    }
    ExpectNear(curve.PositionAt(length), curve.PositionAt(0.0f), 1e-3f, "the end meets the start");
}

// Distances about the ends of a lap land exactly where Repeat puts them: the length itself is the start again.
TEST(SplineCurve, DistancesAboutTheEndsOfALapWrapExactlyAsRepeatDoes) {
    for (const float radius : {1.0f, 14.0f, 18.0f}) {
        const SplineCurve curve = Loop(4, radius);
        const float length = curve.Length();
        const float below = std::nextafter(length, 0.0f);
        for (const float d :
             {-0.0f, 0.0f, 1e-30f, std::nextafter(below, 0.0f), below, length, std::nextafter(length, 2.0f * length)})
            EXPECT_EQ(curve.PositionAt(d), curve.PositionAt(Mathf::Repeat(d, length))) << "r " << radius << ", " << d;
    }
}

TEST(SplineCurve, TangentRunsAlongTheLoopInTheDirectionOfTravel) {
    const SplineCurve curve = Loop(4, 14.0f);
    for (int i = 0; i < 16; ++i) {
        const float d = curve.Length() * static_cast<float>(i) / 16.0f;
        const Vector3 p = curve.PositionAt(d);
        const Vector3 t = curve.TangentAt(d);
        const std::string what = "at " + std::to_string(d);
        EXPECT_NEAR(t.Magnitude(), 1.0f, 1e-5f) << what;
        EXPECT_NEAR(Vector3::Dot(t, p.Normalized()), 0.0f, 2e-3f) << what << ": not across the radius";
        ExpectNear(t, (curve.PositionAt(d + 0.01f) - p).Normalized(), 1e-2f, what + ": not the way the loop goes");
    }
    // The points run clockwise seen from above: at the first point (0, 0, r) the loop heads along +x.
    ExpectNear(curve.TangentAt(0.0f), {1, 0, 0}, 1e-4f, "start");
}

TEST(SplineCurve, EqualDistancesAreEqualStepsOnAnUnevenPath) {
    // The arc-length table makes speed even: without it the long legs would be crossed as fast as the short ones,
    // steps differing several times over. What is left is the sampling across the tightest bend.
    SplineCurve curve;
    curve.Build(kWander, false, CurveShape::CatmullRom, 32);
    const float step = curve.Length() / 2000.0f;
    for (int i = 0; i < 2000; ++i) {
        const float d = step * static_cast<float>(i);
        EXPECT_NEAR(Vector3::Distance(curve.PositionAt(d), curve.PositionAt(d + step)), step, step * 0.035f)
            << "step " << i;
    }
}

TEST(SplineCurve, ADistanceFindsItsSpanWhereNeighbouringSpansDifferInLengthByFar) {
    // A straight path of tiny legs, one long leg and tiny legs again: along a line the distance is the way along x.
    // Distances are found from even steps over the whole length: one step covers a thousand spans of the tiny legs,
    // and the long leg's spans are several steps long.
    std::vector<Vector3> points;
    for (int i = 0; i < 20; ++i)
        points.push_back({0.01f * static_cast<float>(i), 0, 0});
    for (int i = 0; i < 20; ++i)
        points.push_back({500.0f + 0.01f * static_cast<float>(i), 0, 0});
    SplineCurve curve;
    curve.Build(points, false, CurveShape::CatmullRom, 256);
    ASSERT_NEAR(curve.Length(), points.back().x, 1e-3f);
    for (const float d :
         {0.0f, 0.005f, 0.1f, 0.185f, 0.19f, 0.2f, 3.0f, 250.0f, 499.9f, 500.0f, 500.003f, 500.1f, 500.17f, 500.19f}) {
        const Vector3 at = curve.PositionAt(d);
        EXPECT_NEAR(at.x, d, 2e-3f) << "at " << d;
        EXPECT_EQ(at.y, 0.0f) << "at " << d;
    }
}

TEST(SplineCurve, OpenPathPassesThroughEveryPointAndClampsAtItsEnds) {
    for (const CurveShape shape : {CurveShape::CatmullRom, CurveShape::Round}) {
        SplineCurve curve;
        curve.Build(kWander, false, shape, 10);
        EXPECT_EQ(curve.SegmentCount(), kWander.size() - 1);
        for (const Vector3 point : kWander)
            ExpectNear(curve.PositionAt(curve.NearestDistance(point)), point, 0.05f, "through " + ToString(point));
        ExpectNear(curve.PositionAt(0.0f), kWander.front(), 1e-4f, "start");
        ExpectNear(curve.PositionAt(-5.0f), kWander.front(), 1e-4f, "before the start");
        ExpectNear(curve.PositionAt(curve.Length()), kWander.back(), 1e-3f, "end");
        ExpectNear(curve.PositionAt(curve.Length() + 5.0f), kWander.back(), 1e-3f, "past the end");
    }
}

TEST(SplineCurve, NearestDistanceFindsTheClosestPartOfTheLoop) {
    const float radius = 10.0f;
    const SplineCurve curve = Loop(4, radius);
    // Points off the loop, inside, outside and above it, at a bearing (degrees clockwise from +z) whose distance
    // along the round loop is bearing x radius; the first two lie on either side of the start, where it wraps.
    struct Case {
        float bearing;
        float away;  // distance from the centre
        float height;
    };
    for (const Case c : {Case{2, 12, 0}, Case{-2, 8, 0}, Case{90, 13, 0}, Case{180, 7, 2}, Case{250, 10.5f, -1}}) {
        const float angle = c.bearing * Mathf::Deg2Rad;
        const Vector3 point{std::sin(angle) * c.away, c.height, std::cos(angle) * c.away};
        const float found = curve.NearestDistance(point);
        EXPECT_GE(found, 0.0f);
        EXPECT_LT(found, curve.Length());
        // Compared as positions, so that 0 and the full length count as the same place.
        ExpectNear(curve.PositionAt(found), curve.PositionAt(angle * radius), 0.02f, "nearest to " + ToString(point));
    }
}

TEST(SplineCurve, DegeneratePointListsGiveFiniteAnswers) {
    struct Case {
        std::vector<Vector3> points;
        bool closed;
        Vector3 expected;  // where the curve is at any distance
    };
    const std::vector<Case> cases = {
        {{}, true, {0, 0, 0}},
        {{{1, 2, 3}}, false, {1, 2, 3}},
        {{{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}, true, {1, 2, 3}},
    };
    for (const Case& c : cases)
        for (const CurveShape shape : {CurveShape::CatmullRom, CurveShape::Round}) {
            SplineCurve curve;
            curve.Build(c.points, c.closed, shape, 8);
            EXPECT_EQ(curve.Length(), 0.0f);
            ExpectNear(curve.PositionAt(2.0f), c.expected, 0.0f, std::to_string(c.points.size()) + " points");
            EXPECT_EQ(curve.NearestDistance({5, 5, 5}), 0.0f);
        }
    // A repeated point inside a path is a pause in space, not a hole: everything stays finite.
    SplineCurve curve;
    curve.Build(std::vector<Vector3>{{0, 0, 0}, {5, 0, 0}, {5, 0, 0}, {5, 5, 0}}, false, CurveShape::CatmullRom, 8);
    EXPECT_NEAR(curve.Length(), 10.0f, 1.0f);
    for (int i = 0; i <= 20; ++i) {
        const float d = curve.Length() * static_cast<float>(i) / 20.0f;
        const Vector3 p = curve.PositionAt(d);
        const Vector3 t = curve.TangentAt(d);
        EXPECT_TRUE(std::isfinite(p.x + p.y + p.z + t.x + t.y + t.z)) << "at " << d;
    }
}

TEST(SplineCurve, PosesAskedTogetherAreTheSinglePosesToTheBit) {
    // A straight leg whose spans are a unit long, so that whole distances sit on their edges.
    const std::vector<Vector3> line = {{0, 0, 0}, {8, 0, 0}};
    // Tiny legs about one long one: a table step covers many spans of the one and a span many steps of the other.
    std::vector<Vector3> legs;
    for (int i = 0; i < 6; ++i)
        legs.push_back({0.01f * static_cast<float>(i), 0, 0});
    legs.push_back({50, 0, 0});
    legs.push_back({50.01f, 0, 0});
    struct Case {
        std::string what;
        std::vector<Vector3> points;
        bool closed;
        CurveShape shape;
        int samples;
    };
    const std::vector<Case> cases = {
        {"track loop", Ring(4, 14.0f), true, CurveShape::Round, 32},
        {"small loop of eight", Ring(8, 1.0f), true, CurveShape::Round, 32},
        {"open wander path", kWander, false, CurveShape::CatmullRom, 10},
        {"straight leg", line, false, CurveShape::CatmullRom, 8},
        {"tiny and long legs", legs, false, CurveShape::CatmullRom, 64},
        {"one point", {{1, 2, 3}}, true, CurveShape::Round, 32},
        {"no points", {}, true, CurveShape::Round, 32},
        {"coincident points", {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}, true, CurveShape::Round, 8},
    };
    for (const Case& c : cases) {
        SplineCurve curve;
        curve.Build(c.points, c.closed, c.shape, c.samples);
        const float length = curve.Length() > 0.0f ? curve.Length() : 1.0f;
        const int steps = static_cast<int>(std::max<size_t>(curve.SegmentCount(), 1)) * c.samples;
        ExpectBatchesAreSinglePoses(curve, TrialDistances(length, steps), c.what);
    }
}

}  // namespace
}  // namespace engine
