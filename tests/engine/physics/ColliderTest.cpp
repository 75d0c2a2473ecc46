#include "engine/physics/Collider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "tests/engine/math/ExpectVector.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

class ColliderTest : public PhysicsTest {};

TEST_F(ColliderTest, ShapesFollowTheWholeChainOfTransforms) {
    // A turned, stretched ring holding a producer, with the collider's center off the producer's origin.
    Node& ring = scene.CreateNode("ring");
    ring.SetPosition({10, 0, 0});
    ring.SetLocalRotation(Quaternion::Euler(0, 90, 0));  // local x becomes world -z
    ring.SetLocalScale({2, 1, 1});
    Node& producer = scene.CreateNode("producer", &ring);
    producer.SetLocalPosition({0, 1, 0});
    BoxCollider& box = producer.AddComponent<BoxCollider>();
    box.SetCenter({1, 0, 0});
    SphereCollider& sphere = producer.AddComponent<SphereCollider>();
    sphere.SetCenter({1, 0, 0});

    const Vector3 center = producer.TransformPoint({1, 0, 0});
    ExpectNear(center, {10, 1, -2}, 1e-5f, "center");
    const Bounds boxBounds = box.GetBounds();
    ExpectNear(boxBounds.Center(), center, 1e-5f, "box bounds center");
    ExpectNear(boxBounds.Size(), {1, 1, 2}, 1e-5f, "the stretched axis now runs along z");
    const WorldShape boxShape = box.ComputeWorldShape();
    ExpectNear(boxShape.axes[0], {0, 0, -1}, 1e-5f, "box x axis");

    ExpectNear(sphere.GetBounds().Size(), {2, 2, 2}, 1e-5f, "radius 0.5 times the largest scale");
    producer.SetLocalScale({1, -3, 1});
    ExpectNear(sphere.GetBounds().Size(), {3, 3, 3}, 1e-5f, "lossy scale (2, -3, 1): the mirrored axis counts");
}

// A moving body's colliders follow its motion without a walk through the hierarchy; every other change to their
// placement must still be taken in, whether it came before the body's motion in a step or after it.
TEST_F(ColliderTest, AMovingBodysCollidersTakeInEveryChangeBesidesItsMotion) {
    struct Case {
        std::string name;
        std::function<void(Node& body, Node& arm, BoxCollider& box)> change;
        bool reachesGate;
    };
    const Case cases[] = {
        {"nothing", [](Node&, Node&, BoxCollider&) {}, false},
        {"the body turns", [](Node& body, Node&, BoxCollider&) { body.SetRotation(Quaternion::Euler(90, 0, 0)); },
         true},
        {"the arm moves",
         [](Node&, Node& arm, BoxCollider&) {
             arm.SetLocalPosition({0, 0, 2});
         },
         true},
        {"the arm stretches",
         [](Node&, Node& arm, BoxCollider&) {
             arm.SetLocalScale({1, 1, 22});
         },
         true},
        {"the box's center moves",
         [](Node&, Node&, BoxCollider& box) {
             box.SetCenter({0, 0, 2});
         },
         true},
        {"the box grows",
         [](Node&, Node&, BoxCollider& box) {
             box.SetSize({0.2f, 4, 4.2f});
         },
         true},
        {"the holder moves",
         [](Node& body, Node&, BoxCollider&) {
             body.Parent()->SetPosition({0, 0, 2});
         },
         true},
        {"the body goes under a shifted node",
         [this](Node& body, Node&, BoxCollider&) {
             Node& shifted = scene.CreateNode("shifted");
             shifted.SetPosition({0, 0, 2});
             body.SetParent(&shifted, false);
         },
         true},
    };
    // The gate lies beside the arm's path, out of reach until the arm turns, moves or grows towards it.
    SphereCollider& gate = AddSphere("gate", {0, 0, 2.2f}, 0.5f);
    gate.SetTrigger(true);
    Listen(gate);
    // The body's node sits under a holder at the identity, which moves nothing.
    for (const Case& c : cases) {
        Node& body = scene.CreateNode("body", &scene.CreateNode("holder"));
        SphereCollider& nose = body.AddComponent<SphereCollider>();
        nose.SetRadius(0.1f);
        AddBody(nose, {0.5f, 0, 0});
        Node& arm = scene.CreateNode("arm", &body);
        BoxCollider& box = arm.AddComponent<BoxCollider>();
        box.SetSize({0.2f, 4, 0.2f});
        Steps(2);
        ASSERT_THAT(Take(), ::testing::IsEmpty()) << c.name;
        c.change(body, arm, box);
        Steps(1);
        if (c.reachesGate)
            EXPECT_THAT(Take(), ::testing::Contains("gate TriggerEnter arm")) << c.name;
        else
            EXPECT_THAT(Take(), ::testing::IsEmpty()) << c.name;
        scene.Destroy(*body.Parent());
        Steps(1);
        Take();
    }
}

TEST_F(ColliderTest, AShapeMovedWithItsBodyLandsWhereAFreshPlacementPutsIt) {
    // A turned, scaled arm on a kinematic carrier under a holder at the identity, closing in on a resting ball.
    Node& holder = scene.CreateNode("holder");
    Node& carrier = scene.CreateNode("carrier", &holder);
    carrier.SetPosition({0.1f, 0.2f, 0.3f});
    Rigidbody& body = carrier.AddComponent<Rigidbody>();
    body.SetKinematic(true);
    Node& arm = scene.CreateNode("arm", &carrier);
    arm.SetLocalPosition({0.013f, 0.021f, 0.37f});
    arm.SetLocalRotation(Quaternion::Euler(0, 33, 0));
    arm.SetLocalScale({1.3f, 1.3f, 1.3f});
    SphereCollider& sphere = arm.AddComponent<SphereCollider>();
    sphere.SetCenter({0.05f, 0, 0});
    sphere.SetRadius(0.4f);
    SphereCollider& ball = AddSphere("ball", {1.7f, 0.23f, 0.61f}, 0.3f);
    AddBody(ball);
    JournalListener& ear = Listen(ball);
    Steps(1);
    const WorldShape ballShape = ball.ComputeWorldShape();
    for (int i = 1; journal.empty() && i < 40; ++i) {
        body.MovePosition({0.1f + 0.037f * static_cast<float>(i), 0.2f, 0.3f});
        Steps(1);
    }
    ASSERT_THAT(Take(), ::testing::ElementsAre("ball CollisionEnter arm"));
    // The carrier stays where the step put it; the contact must be the one of a fresh walk, to the bit, whichever
    // side the pair was tested from.
    const WorldShape armShape = sphere.ComputeWorldShape();
    const std::optional<ShapeContact> fromArm = Collide(armShape, ballShape);
    const std::optional<ShapeContact> fromBall = Collide(ballShape, armShape);
    ASSERT_TRUE(fromArm && fromBall);
    EXPECT_TRUE(ear.lastContact.point == fromArm->point || ear.lastContact.point == fromBall->point);
    EXPECT_TRUE(ear.lastContact.depth == fromArm->depth || ear.lastContact.depth == fromBall->depth);
}

// Turns its node when it strikes something: a change made in a callback, after the step pushed the body out.
class TurnOnHit : public Component, public ICollisionListener {
public:
    void OnCollisionEnter(const Collision&) override { GetNode().SetRotation(Quaternion::Euler(90, 0, 0)); }
};

TEST_F(ColliderTest, AChangeMadeAfterAPushIsTakenInAtTheNextStep) {
    SphereCollider& gate = AddSphere("gate", {0.7f, 0, 2.2f}, 0.5f);
    gate.SetTrigger(true);
    Listen(gate);
    AddBox("wall", {1, 0, 0}, {0.2f, 0.2f, 0.2f});
    SphereCollider& nose = AddSphere("nose", {}, 0.2f);
    AddBody(nose, {10, 0, 0});
    nose.GetNode().AddComponent<TurnOnHit>();
    Node& arm = scene.CreateNode("arm", &nose.GetNode());
    arm.AddComponent<BoxCollider>().SetSize({0.1f, 4, 0.1f});
    Steps(10);
    EXPECT_THAT(Take(), ::testing::Contains("gate TriggerEnter arm"));
}

}  // namespace
}  // namespace engine::test
