// The track spline component: refreshing after its points move, and answers carried into world space.
#include "engine/spline/Spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Scene.h"
#include "tests/engine/math/ExpectVector.h"
#include "tests/engine/spline/ExpectSamePoses.h"

namespace engine {
namespace {

// The track as the world lays it out: four control points at (sin(90 i), 0, cos(90 i)) * radius, then a refresh.
class TrackFixture : public ::testing::Test {
protected:
    void Lay(float radius) {
        spline.SetControlPointCount(4);
        for (size_t i = 0; i < 4; ++i) {
            const float angle = 90.0f * static_cast<float>(i) * Mathf::Deg2Rad;
            spline.SetControlPoint(i, {std::sin(angle) * radius, 0.0f, std::cos(angle) * radius});
        }
        spline.Refresh();
    }
    // A track through the laid points on a child of the spline's node.
    Spline& ChildTrack() {
        Spline& track = scene.CreateNode("Track", &node).AddComponent<Spline>();
        track.SetControlPointCount(4);
        for (size_t i = 0; i < 4; ++i)
            track.SetControlPoint(i, spline.ControlPoint(i));
        track.Refresh();
        return track;
    }

    Scene scene;
    Node& node = scene.CreateNode("Path");
    Spline& spline = node.AddComponent<Spline>();
};

TEST_F(TrackFixture, RefreshFollowsMovedControlPoints) {
    Lay(10.0f);
    EXPECT_NEAR(spline.Length(), 2.0f * Mathf::PI * 10.0f, 0.01f);
    ExpectNear(spline.ControlPoint(1), {10, 0, 0}, 1e-5f, "point 1");
    // Widening the track: moving the points changes nothing until the refresh.
    for (size_t i = 0; i < 4; ++i)
        spline.SetControlPoint(i, spline.ControlPoint(i) * 1.8f);
    EXPECT_NEAR(spline.Length(), 2.0f * Mathf::PI * 10.0f, 0.01f);
    spline.Refresh();
    EXPECT_NEAR(spline.Length(), 2.0f * Mathf::PI * 18.0f, 0.02f);
    ExpectNear(spline.PositionAt(spline.Length() / 4.0f), {18, 0, 0}, 0.01f, "quarter after widening");
}

TEST_F(TrackFixture, PositionsAndTangentsAreCarriedIntoWorldSpace) {
    Lay(10.0f);
    node.SetPosition({100, 2, -50});
    node.SetRotation(Quaternion::Euler(0, 90, 0));
    // Turned a quarter about y, the start (0, 0, 10) lies along +x of the node and heads along -z.
    ExpectNear(spline.PositionAt(0.0f), {110, 2, -50}, 1e-3f, "start");
    ExpectNear(spline.TangentAt(0.0f), {0, 0, -1}, 1e-3f, "heading at the start");
    ExpectNear(spline.PositionAt(spline.Length() * 0.75f), {100, 2, -40}, 0.01f, "three quarters");
    const float d = spline.NearestDistance({100, 2, -62});
    ExpectNear(spline.PositionAt(d), {100, 2, -60}, 0.01f, "nearest to a world point outside the loop");
}

TEST_F(TrackFixture, TangentOfAFlattenedNodeFollowsTheFlattenedLoop) {
    Lay(10.0f);
    node.SetLocalScale({1, 1, 0.25f});
    // Squashed along z, the loop is an ellipse; at 45 degrees its tangent is no longer across the radius.
    const float d = spline.Length() / 8.0f;
    const Vector3 p = spline.PositionAt(d);
    ExpectNear(spline.TangentAt(d), (spline.PositionAt(d + 0.01f) - p).Normalized(), 1e-2f, "heading");
}

TEST_F(TrackFixture, APoseIsThePositionAndTangentOfOneLookUp) {
    Lay(14.0f);
    node.SetPosition({1, 2, 3});
    node.SetLocalScale({1.5f, 1.0f, 0.5f});
    node.SetEulerAngles({0, 30, 0});
    for (const float d : {0.0f, 7.3f, 40.0f, -3.0f, 200.0f}) {
        Vector3 position;
        Vector3 tangent;
        spline.PoseAt(d, position, tangent);
        ExpectNear(position, spline.PositionAt(d), 1e-4f, "position at " + std::to_string(d));
        ExpectNear(tangent, spline.TangentAt(d), 1e-4f, "tangent at " + std::to_string(d));
    }
}

TEST_F(TrackFixture, UnderAnIdentityHierarchyTheTangentIsTheCurvesOwn) {
    Lay(31.0f);
    Spline& track = ChildTrack();
    for (const float d : {0.0f, 7.3f, 40.0f, 100.1f, 190.0f}) {
        Vector3 position;
        Vector3 tangent;
        track.PoseAt(d, position, tangent);
        Vector3 local;
        Vector3 direction;
        track.Curve().PoseAt(d, local, direction);
        // Not rounded again as an offset of the position: the curve's unit direction, bit for bit, and within a few
        // steps of a float at the track's radius of the direction carried through as a point.
        EXPECT_EQ(position, local) << d;
        EXPECT_EQ(tangent, direction) << d;
        ExpectNear(tangent, ((local + direction) - local).Normalized(), 4e-6f, "offset point at " + std::to_string(d));
    }
    // A moved ancestor takes the node off that path: the direction is turned with the loop.
    node.SetEulerAngles({0, 90, 0});
    Vector3 position;
    Vector3 tangent;
    track.PoseAt(0.0f, position, tangent);
    ExpectNear(tangent, {0, 0, -1}, 1e-3f, "turned heading");
}

TEST_F(TrackFixture, PosesAskedTogetherAreTheSinglePosesToTheBitOnAnyNode) {
    Lay(14.0f);
    Spline& track = ChildTrack();
    const std::vector<float> distances = TrialDistances(track.Length(), 128);
    ExpectBatchesAreSinglePoses(track, distances, "under an identity hierarchy");
    // A moved, turned and squashed ancestor takes every pose through the hierarchy.
    node.SetPosition({1, 2, 3});
    node.SetLocalScale({1.5f, 1.0f, 0.5f});
    node.SetEulerAngles({10, 30, 0});
    ExpectBatchesAreSinglePoses(track, distances, "under a scaled and turned node");
}

}  // namespace
}  // namespace engine
