/*
 * Drives single bodies through fixed steps and compares their positions and velocities with
 * results worked out by hand. The bodies carry no colliders, so their motion comes only from
 * gravity, forces, set velocities and kinematic moves. Changes made between steps show up in the
 * position once a step runs, which is why each check follows a call to Steps or Tick. The expected
 * values rest on a step of 0.02 seconds, except where a test sets another.
 */
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "tests/engine/math/ExpectVector.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

class RigidbodyTest : public PhysicsTest {
protected:
    // Leaves gravity on and the mass at its default; tests that need a steady velocity turn
    // gravity off first.
    Rigidbody& MakeBody(Vector3 position, Node* parent = nullptr) {
        Node& node = scene.CreateNode("body", parent);
        node.SetPosition(position);
        return node.AddComponent<Rigidbody>();
    }
};

TEST_F(RigidbodyTest, GravityIntegratesSemiImplicitlyAndWritesTheWorldPosition) {
    Node& holder = scene.CreateNode("holder");
    holder.SetPosition({5.0f, 0.0f, 0.0f});
    // The offset and scale expose a mix-up of spaces: a world x of 5 written as a local position
    // would end up at 5 + 2 * 5 = 15.
    holder.SetLocalScale({2.0f, 2.0f, 2.0f});
    Rigidbody& body = MakeBody({5.0f, 10.0f, 0.0f}, &holder);
    Steps(10);
    // Velocity first, then position: y drops by g dt^2 (1 + 2 + ... + 10).
    EXPECT_NEAR(body.Velocity().y, -9.81f * 0.2f, 1e-4f);
    // The sum 1 + 2 + ... + 10 is 55, a fall of about 0.216. Moving before updating the velocity
    // would give 45 and a fall of about 0.177, well outside the tolerance.
    ExpectNear(body.GetNode().Position(), {5.0f, 10.0f - 9.81f * 0.0004f * 55.0f, 0.0f}, 1e-4f, "after 10 steps");

    body.SetUseGravity(false);
    const Vector3 before = body.GetNode().Position();
    // Replaces the whole velocity, including the fall speed of about -1.96 gained above, so y
    // stays where it was.
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    Steps(5);
    ExpectNear(body.GetNode().Position(), before + Vector3{0.1f, 0.0f, 0.0f}, 1e-4f, "coasting without gravity");
}

TEST_F(RigidbodyTest, ForceModesScaleByMassAndSpreadOverAStepOrApplyAtOnce) {
    struct Case {
        ForceMode mode;
        float velocityAfterFirstStep;  // a push of 4 on a body of mass 2
    };
    // The expected speeds are 0.04, 0.08, 2 and 4: Force and Impulse divide by the mass, Force and
    // Acceleration multiply by the step of 0.02.
    for (const Case& c : {Case{ForceMode::Force, 4.0f / 2.0f * 0.02f}, Case{ForceMode::Acceleration, 4.0f * 0.02f},
                          Case{ForceMode::Impulse, 4.0f / 2.0f}, Case{ForceMode::VelocityChange, 4.0f}}) {
        Rigidbody& body = MakeBody({});
        body.SetUseGravity(false);
        body.SetMass(2.0f);
        body.AddForce({4.0f, 0.0f, 0.0f}, c.mode);
        // The second step shows that the push is used up: a force kept over both steps would
        // double the speed.
        Steps(2);
        const std::string what = "mode " + std::to_string(static_cast<int>(c.mode));
        EXPECT_NEAR(body.Velocity().x, c.velocityAfterFirstStep, 1e-5f) << what << ": the push lasts one step";
        // The new velocity already moves the body in the first step, so both steps count: for
        // Force 2 * 0.02 * 0.04 = 0.0016.
        EXPECT_NEAR(body.GetNode().Position().x, 2.0f * 0.02f * c.velocityAfterFirstStep, 1e-5f) << what;
        scene.Destroy(body.GetNode());
        Steps(1);
    }
}

TEST_F(RigidbodyTest, ASleepingBodyHoldsStillAndKeepsItsVelocityUntilWoken) {
    Rigidbody& body = MakeBody({});
    body.SetUseGravity(false);
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    // Comes after the velocity is set, because a velocity other than zero would wake the body
    // again.
    body.Sleep();
    Steps(3);
    EXPECT_TRUE(body.IsSleeping());
    // The tolerance is zero: a sleeping body must not move at all.
    ExpectNear(body.GetNode().Position(), {}, 0.0f, "asleep");
    EXPECT_EQ(body.Velocity(), (Vector3{1.0f, 0.0f, 0.0f}));

    body.SetVelocity(Vector3::Zero());
    EXPECT_TRUE(body.IsSleeping()) << "a zero velocity does not wake";
    body.WakeUp();
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(body.GetNode().Position().x, 0.02f, 1e-6f);

    // Taken from a pool asleep and kinematic, then fired: the velocity change wakes it.
    body.SetVelocity(Vector3::Zero());
    body.Sleep();
    body.SetKinematic(true);
    Steps(1);
    // Has to come before the push, since a kinematic body ignores forces.
    body.SetKinematic(false);
    body.AddForce({0.0f, 0.0f, 15.0f}, ForceMode::VelocityChange);
    EXPECT_FALSE(body.IsSleeping());
    Steps(2);
    // Two steps of 0.02 at speed 15 give 0.6; the wake-up costs no step.
    EXPECT_NEAR(body.GetNode().Position().z, 15.0f * 0.04f, 1e-5f);
}

TEST_F(RigidbodyTest, AKinematicBodyMovesOnlyWhereItIsTold) {
    Rigidbody& body = MakeBody({1.0f, 2.0f, 3.0f});
    body.SetKinematic(true);
    // Dropped and not stored: the body stays put in the steps that follow.
    body.AddForce({100.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    Steps(3);
    ExpectNear(body.GetNode().Position(), {1.0f, 2.0f, 3.0f}, 0.0f, "no gravity, no forces");

    body.MovePosition({1.0f, 2.0f, 4.0f});
    ExpectNear(body.GetNode().Position(), {1.0f, 2.0f, 3.0f}, 0.0f, "the move waits for the step");
    Steps(1);
    ExpectNear(body.GetNode().Position(), {1.0f, 2.0f, 4.0f}, 1e-6f, "moved");
    // One unit along z within a step of 0.02 seconds makes a speed of 50.
    ExpectNear(body.Velocity(), {0.0f, 0.0f, 50.0f}, 1e-3f, "velocity is the step's motion");
    Steps(1);
    // Without a new target the body stands still in this step, so the speed of the last move must
    // not linger.
    EXPECT_EQ(body.Velocity(), Vector3::Zero());
}

TEST_F(RigidbodyTest, TheGameCanLengthenTheFixedStep) {
    Time::SetFixedDeltaTime(0.04f);
    Rigidbody& body = MakeBody({});
    body.SetUseGravity(false);
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    // Half a step only adds to the time saved up, so the body has not moved; the second tick
    // completes 0.04 and runs one step of 1 * 0.04.
    scene.Tick(0.02f);
    EXPECT_EQ(body.GetNode().Position().x, 0.0f);
    scene.Tick(0.02f);
    EXPECT_NEAR(body.GetNode().Position().x, 0.04f, 1e-6f);
}

TEST_F(RigidbodyTest, ANonPositiveMassIsRefused) {
    Rigidbody& body = MakeBody({});
    // Must exist before the calls below so that it hears their errors.
    LogCapture log;
    body.SetMass(0.0f);
    body.SetMass(-1.0f);
    // Both refused values leave the default mass of 1 in place, and each of them logs one error.
    EXPECT_EQ(body.Mass(), 1.0f);
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 2u);
}

}  // namespace
}  // namespace engine::test
