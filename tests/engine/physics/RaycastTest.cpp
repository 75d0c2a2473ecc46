/*
 * Casts rays through a scene's physics world and checks which collider is reported, at what
 * distance and with which normal. Most rays fall from a height of 10 onto a floor, with smaller
 * colliders placed above it at different x, so the choice of x selects the situation under test.
 * The last test goes through the static query instead, which finds the world by way of the current
 * scene.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/physics/Physics.h"
#include "tests/engine/math/ExpectVector.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

class RaycastTest : public PhysicsTest {
protected:
    std::optional<RaycastHit> Down(float x, uint32_t mask = Physics::DefaultRaycastLayers) {
        // The direction has length 2 on purpose of the check: distances are still expected in
        // world units, not in multiples of the direction.
        return world.Raycast({x, 10, 0}, {0, -2, 0}, 100.0f, mask);
    }
};

TEST_F(RaycastTest, TheNearestColliderOnTheRayIsHitAsPlacedNow) {
    BoxCollider& ground = AddBox("ground", {}, {20, 1, 20});
    SphereCollider& ball = AddSphere("ball", {0, 2, 0}, 0.5f);
    std::optional<RaycastHit> hit = Down(0);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &ball);
    // The ray starts at 10 and the ball's top is at 2 + 0.5, which leaves 7.5; the ground's top at
    // 0.5 lies behind it.
    EXPECT_NEAR(hit->distance, 7.5f, 1e-4f);
    ExpectNear(hit->point, {0, 2.5f, 0}, 1e-4f, "top of the ball");
    ExpectNear(hit->normal, {0, 1, 0}, 1e-4f, "ball normal");

    // The ball now spans x = 2.5 to 3.5, so the ray at x = 0 passes it and must reach the ground
    // without a step to refresh the world.
    ball.GetNode().SetPosition({3, 2, 0});  // no step in between
    hit = Down(0);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &ground);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);

    // The ground is 9.5 away, half a unit more than this reach.
    EXPECT_FALSE(world.Raycast({0, 10, 0}, {0, -1, 0}, 9.0f)) << "out of reach";
    EXPECT_FALSE(world.Raycast({0, 10, 0}, {}, 100.0f)) << "no direction";
    EXPECT_FALSE(Down(30)) << "past the ground";
}

TEST_F(RaycastTest, LayersTriggersScaleAndActivityDecideWhatIsHit) {
    BoxCollider& floor = AddBox("floor", {}, {40, 1, 40});
    const int ignoreRaycast = Layers::NameToLayer("Ignore Raycast");
    SphereCollider& hidden = AddSphere("hidden", {0, 2, 0}, 0.5f);
    hidden.GetNode().SetLayer(ignoreRaycast);
    SphereCollider& zone = AddSphere("zone", {5, 2, 0}, 0.5f);
    zone.SetTrigger(true);
    // Only the parent is scaled, so the child's reach of 1.5 has to come from the scale it
    // inherits.
    Node& big = scene.CreateNode("big");
    big.SetLocalScale({3, 3, 3});
    SphereCollider& grown = AddSphere("grown", {10, 2, 0}, 0.5f, &big);
    SphereCollider& off = AddSphere("off", {15, 2, 0}, 0.5f);
    off.GetNode().SetActive(false);

    EXPECT_EQ(Down(0)->collider, &floor) << "\"Ignore Raycast\" is left out by default";
    EXPECT_EQ(Down(0, Layers::MaskOf(ignoreRaycast))->collider, &hidden);
    // None of the colliders is on layer 20, so the ray passes even the floor.
    EXPECT_FALSE(Down(0, Layers::MaskOf(20)));
    EXPECT_EQ(Down(5)->collider, &zone) << "triggers are hit";
    EXPECT_EQ(Down(10)->collider, &grown);
    EXPECT_NEAR(Down(10)->distance, 10 - 2 - 1.5f, 1e-4f) << "radius times the lossy scale";
    EXPECT_EQ(Down(15)->collider, &floor) << "an inactive collider is not hit";
}

TEST_F(RaycastTest, ThePhysicsQueryAsksTheCurrentScenesWorld) {
    SphereCollider& ball = AddSphere("ball", {0, 0, 5}, 1.0f);
    std::optional<RaycastHit> hit = Physics::Raycast({}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &ball);
    {
        // The newest scene becomes the current one, and the end of this block makes the fixture's
        // scene current again, as the last check confirms.
        Scene bare;
        EXPECT_FALSE(Physics::Raycast({}, {0, 0, 1})) << "a scene without a world";
    }
    EXPECT_TRUE(Physics::Raycast({}, {0, 0, 1}));
}

}  // namespace
}  // namespace engine::test
