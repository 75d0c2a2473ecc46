/*
 * Runs small scenes step by step and checks which collision and trigger callbacks are raised, to
 * whom, and where the bodies end up. A test places colliders and bodies and attaches listeners;
 * Steps advances the simulation, the listeners write lines such as "gate TriggerEnter ball" into a
 * shared journal, and Take returns the lines and empties it. A Take therefore covers just the
 * steps since the last one, and a listener must be in place before the step it is to hear. The
 * worked positions rest on a step of 0.02 s: a speed of 5 covers 0.1.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "tests/engine/math/ExpectVector.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class ContactTest : public PhysicsTest {
protected:
    // A body on "outer" and another on its child "inner", for colliders whose nearest body comes and goes.
    struct NestedBodies {
        Rigidbody& outer;
        Node& innerNode;
        Rigidbody& inner;
    };
    NestedBodies AddNestedBodies() {
        Node& outerNode = scene.CreateNode("outer");
        Rigidbody& outer = outerNode.AddComponent<Rigidbody>();
        Node& innerNode = scene.CreateNode("inner", &outerNode);
        return {outer, innerNode, innerNode.AddComponent<Rigidbody>()};
    }
};

TEST_F(ContactTest, ABulletReportsItsFirstContactToBothSidesOnceAndStops) {
    SphereCollider& producer = AddSphere("producer", {0, 0, 5}, 0.5f);
    SphereCollider& bullet = AddSphere("bullet", {}, 0.1f);
    Rigidbody& body = AddBody(bullet, {0, 0, 15});
    JournalListener& bulletEar = Listen(bullet);
    JournalListener& producerEar = Listen(producer);

    // At 0.3 a step the bullet's center is at 4.2 after 14 steps, 0.8 from the producer's center
    // and still beyond the radii's sum of 0.6.
    Steps(14);
    EXPECT_THAT(Take(), IsEmpty());
    Steps(1);  // the bullet's center reaches z = 4.5, 0.1 into the producer
    EXPECT_THAT(Take(), UnorderedElementsAre("bullet CollisionEnter producer", "producer CollisionEnter bullet"));
    // The bullet's deepest point is at 4.5 + 0.1 = 4.6 and the producer's at 5 - 0.5 = 4.5, so the
    // contact lies at 4.55. The normal points the way the receiver of the callback would be
    // pushed, hence the opposite signs on the two sides.
    ExpectNear(bulletEar.lastContact.point, {0, 0, 4.55f}, 1e-3f, "midway between the deepest points");
    ExpectNear(bulletEar.lastContact.normal, {0, 0, -1}, 1e-5f, "the bullet is pushed back");
    ExpectNear(producerEar.lastContact.normal, {0, 0, 1}, 1e-5f, "the producer would be pushed on");
    EXPECT_NEAR(bulletEar.lastContact.depth, 0.1f, 1e-3f);

    EXPECT_EQ(body.Velocity(), Vector3::Zero());
    const float restZ = bullet.GetNode().Position().z;
    // Exact touching is at 5 - 0.6 = 4.4; the bound allows 0.01 for the overlap that the push may
    // leave.
    EXPECT_LT(restZ, 4.41f) << "pushed out, up to a small overlap";
    Steps(10);
    EXPECT_THAT(Take(), IsEmpty()) << "a resting contact is not entered again";
    EXPECT_NEAR(bullet.GetNode().Position().z, restZ, 1e-6f);
    ExpectNear(producer.GetNode().Position(), {0, 0, 5}, 0.0f, "a static collider does not move");
}

TEST_F(ContactTest, KinematicBodiesStopDynamicOnesAndAreNotMovedByThem) {
    BoxCollider& paddle = AddBox("paddle", {2, 0, 0}, {1, 1, 1});
    Rigidbody& kinematic = AddBody(paddle);
    kinematic.SetKinematic(true);
    SphereCollider& ball = AddSphere("ball", {}, 0.25f);
    Rigidbody& dynamic = AddBody(ball, {5, 0, 0});
    AddSphere("post", {2, 0.6f, 0}, 0.2f);  // static, inside the paddle: no pair
    Listen(paddle);
    Listen(ball);

    // At 0.1 a step the ball meets the paddle's face at x = 1.5 once its center passes 1.25, well
    // within 20 steps.
    Steps(20);
    EXPECT_THAT(Take(), UnorderedElementsAre("ball CollisionEnter paddle", "paddle CollisionEnter ball"));
    EXPECT_EQ(dynamic.Velocity(), Vector3::Zero());
    EXPECT_NEAR(ball.GetNode().Position().x, 1.25f, 0.01f) << "stopped against the paddle's face";
    ExpectNear(paddle.GetNode().Position(), {2, 0, 0}, 0.0f, "kinematic");

    // The paddle moves into the resting ball and carries it along.
    kinematic.MovePosition({1.9f, 0, 0});
    Steps(1);
    EXPECT_NEAR(ball.GetNode().Position().x, 1.155f, 0.01f);
    // The paddle covers -0.1 in one step of 0.02 s, a velocity of -5, and the ball takes it over.
    // The face is now at 1.4, which puts the ball's center near 1.15.
    EXPECT_NEAR(dynamic.Velocity().x, -5.0f, 1e-3f);
    EXPECT_THAT(Take(), IsEmpty()) << "still the same contact";
}

TEST_F(ContactTest, TwoDynamicBodiesMeetAtTheirCommonVelocity) {
    SphereCollider& light = AddSphere("light", {}, 0.5f);
    SphereCollider& heavy = AddSphere("heavy", {1.5f, 0, 0}, 0.5f);
    Rigidbody& lightBody = AddBody(light, {4, 0, 0});
    Rigidbody& heavyBody = AddBody(heavy);
    heavyBody.SetMass(3.0f);
    // Closing 0.08 a step, the spheres use up the free 0.5 between them in the seventh step, so
    // ten steps include the hit.
    Steps(10);
    // Momentum 4 over mass 4.
    EXPECT_NEAR(lightBody.Velocity().x, 1.0f, 1e-4f);
    EXPECT_NEAR(heavyBody.Velocity().x, 1.0f, 1e-4f);
    const float gap = heavy.GetNode().Position().x - light.GetNode().Position().x;
    EXPECT_NEAR(gap, 1.0f, 0.01f) << "pushed apart to touching";
}

TEST_F(ContactTest, TriggerEnterStayAndExitFollowTheFrames) {
    BoxCollider& gate = AddBox("gate", {}, {2, 2, 2});
    gate.SetTrigger(true);
    SphereCollider& ball = AddSphere("ball", {-2, 0, 0}, 0.25f);
    Rigidbody& body = AddBody(ball, {5, 0, 0});  // 0.1 per step: overlaps from x = -1.2 to 1.2
    Listen(gate);
    Listen(ball);

    std::vector<std::string> perStep;
    for (int step = 1; step <= 40; ++step) {
        Steps(1);
        Journal heard = Take();
        // Sorted so that the joined string is the same whichever side is told first.
        std::sort(heard.begin(), heard.end());
        perStep.push_back(heard.empty() ? "-" : heard[0] + " & " + heard[1]);
        ASSERT_LE(heard.size(), 2u);
    }
    for (int step = 1; step <= 40; ++step) {
        const std::string& heard = perStep[step - 1];
        // The two touch while their centers are within 1 + 0.25 = 1.25 along x. The ball is at
        // -1.3 after step 7 and -1.2 after step 8, at 1.2 after step 32 and 1.3 after step 33:
        // enter at 8, stay up to 32, exit at 33.
        if (step < 8 || step > 33)
            EXPECT_EQ(heard, "-") << "step " << step;
        else if (step == 8)
            EXPECT_EQ(heard, "ball TriggerEnter gate & gate TriggerEnter ball");
        else if (step == 33)
            EXPECT_EQ(heard, "ball TriggerExit gate & gate TriggerExit ball");
        else
            EXPECT_EQ(heard, "ball TriggerStay gate & gate TriggerStay ball") << "step " << step;
    }
    EXPECT_EQ(body.Velocity(), (Vector3{5, 0, 0})) << "triggers never block";
}

TEST_F(ContactTest, AColliderThatLeavesATriggerGetsItsExitOnTheNextStep) {
    struct Case {
        std::string name;
        std::function<void(SphereCollider&)> leave;
        std::function<void(SphereCollider&)> comeBack;
    };
    // Ways to leave a trigger without moving, each with its way back. The parent case needs the
    // holder node made in the loop.
    const Case cases[] = {
        {"node deactivated", [](SphereCollider& c) { c.GetNode().SetActive(false); },
         [](SphereCollider& c) { c.GetNode().SetActive(true); }},
        {"collider disabled", [](SphereCollider& c) { c.SetEnabled(false); },
         [](SphereCollider& c) { c.SetEnabled(true); }},
        {"parent deactivated", [](SphereCollider& c) { c.GetNode().Parent()->SetActive(false); },
         [](SphereCollider& c) { c.GetNode().Parent()->SetActive(true); }},
    };
    BoxCollider& gate = AddBox("gate", {}, {2, 2, 2});
    gate.SetTrigger(true);
    // The material has no body, so the gate needs one for the two to pair; being kinematic, it
    // stays where it stands.
    AddBody(gate).SetKinematic(true);
    Listen(gate);
    for (const Case& c : cases) {
        Node& holder = scene.CreateNode("holder");
        SphereCollider& material = AddSphere("material", {}, 0.2f, &holder);
        Steps(1);
        ASSERT_THAT(Take(), ElementsAre("gate TriggerEnter material")) << c.name;
        c.leave(material);
        EXPECT_THAT(Take(), IsEmpty()) << c.name << ": nothing is raised outside the step";
        Steps(1);
        EXPECT_THAT(Take(), ElementsAre("gate TriggerExit material")) << c.name;
        Steps(1);
        EXPECT_THAT(Take(), IsEmpty()) << c.name;
        c.comeBack(material);
        Steps(1);
        EXPECT_THAT(Take(), ElementsAre("gate TriggerEnter material")) << c.name;
        // Leaving and coming back between two steps is an exit and a new enter.
        c.leave(material);
        c.comeBack(material);
        Steps(1);
        EXPECT_THAT(Take(), ElementsAre("gate TriggerExit material", "gate TriggerEnter material")) << c.name;
        // Destruction waits for the end of the frame; the next step has no collider left to report.
        scene.Destroy(holder);
        // The overlap is live again after the return, so the first step still raises a stay. The
        // holder is gone by the second step, which adds neither a stay nor an exit.
        Steps(2);
        EXPECT_THAT(Take(), ElementsAre("gate TriggerStay material")) << c.name;
        // Just the gate is left, so the next case starts from the same scene.
        EXPECT_EQ(world.ColliderCount(), 1u);
    }
}

TEST_F(ContactTest, TriggersNeedABodyOnOneSide) {
    BoxCollider& zone = AddBox("zone", {}, {2, 2, 2});
    zone.SetTrigger(true);
    SphereCollider& rock = AddSphere("rock", {}, 0.5f);
    Listen(zone);
    Steps(2);
    EXPECT_THAT(Take(), IsEmpty()) << "two static colliders never pair";
    Rigidbody& body = AddBody(rock);
    // Put to sleep before its first step, so the enter cannot come from a body that was awake when
    // the overlap was first seen.
    body.Sleep();
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("zone TriggerEnter rock")) << "a sleeping body still touches triggers";
}

// The collider sits on a child and its body on the parent: listeners on both nodes are told, while
// the disabled one hears nothing.
TEST_F(ContactTest, CallbacksReachTheBodysNodeWhenTheColliderIsAChild) {
    Node& bullet = scene.CreateNode("bullet");
    Rigidbody& body = bullet.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity({0, 0, 10});
    JournalListener& bulletEar = bullet.AddComponent<JournalListener>(journal, "bullet");
    bullet.AddComponent<JournalListener>(journal, "deaf").SetEnabled(false);
    SphereCollider& model = AddSphere("model", {0, 0, 0.5f}, 0.1f, &bullet);
    Listen(model);
    SphereCollider& producer = AddSphere("producer", {0, 0, 2}, 0.5f);
    struct Struck : Component, ICollisionListener {
        // Seen from the struck side, rigidbody is the other side's body, found above the collider
        // that hit, and thisCollider is the receiver's own.
        void OnCollisionEnter(const Collision& c) override {
            byBody = c.rigidbody;
            own = &c.thisCollider;
        }
        Rigidbody* byBody = nullptr;
        Collider* own = nullptr;
    };
    Struck& struck = producer.GetNode().AddComponent<Struck>();

    EXPECT_EQ(model.AttachedRigidbody(), &body);
    Steps(10);
    EXPECT_THAT(Take(), UnorderedElementsAre("bullet CollisionEnter producer", "model CollisionEnter producer"));
    EXPECT_EQ(struck.byBody, &body);
    EXPECT_EQ(struck.own, &producer);
    // The model starts at 0.5 and gains 0.2 a step. At step 5 its center is at 1.5 and its tip at
    // 1.6, while the producer begins at 1.5, so the midpoint is 1.55.
    EXPECT_NEAR(bulletEar.lastContact.point.z, 1.55f, 1e-3f);
    EXPECT_EQ(body.Velocity(), Vector3::Zero()) << "the child collider stopped its body";
}

TEST_F(ContactTest, AColliderFindsItsBodyWhicheverBecomesLiveFirst) {
    Node& holder = scene.CreateNode("holder");
    holder.SetActive(false);
    SphereCollider& first = holder.AddComponent<SphereCollider>();  // refreshed before the body on activation
    Rigidbody& body = holder.AddComponent<Rigidbody>();
    SphereCollider& child = AddSphere("child", {}, 0.1f, &holder);
    // The collider that becomes live first finds no live body yet, so the body must also claim the
    // colliders already there.
    holder.SetActive(true);
    EXPECT_EQ(first.AttachedRigidbody(), &body);
    EXPECT_EQ(child.AttachedRigidbody(), &body);
    body.SetEnabled(false);
    EXPECT_EQ(first.AttachedRigidbody(), nullptr);
    EXPECT_EQ(child.AttachedRigidbody(), nullptr);
    body.SetEnabled(true);
    EXPECT_EQ(child.AttachedRigidbody(), &body);
}

TEST_F(ContactTest, ACollidersBodyPassesToTheNextBodyUpAndLetsGoWhenThatOneLeavesToo) {
    // The bindings are references to the scene's own objects, so disabling inner here disables the
    // real body.
    auto [outer, innerNode, inner] = AddNestedBodies();
    SphereCollider& sphere = AddSphere("sphere", {}, 0.1f, &innerNode);
    EXPECT_EQ(sphere.AttachedRigidbody(), &inner);
    inner.SetEnabled(false);
    EXPECT_EQ(sphere.AttachedRigidbody(), &outer);
    outer.SetEnabled(false);
    EXPECT_EQ(sphere.AttachedRigidbody(), nullptr);
    // Outer returns first, while inner is still off; inner, being nearer to the sphere, must take
    // it over when it returns.
    outer.SetEnabled(true);
    inner.SetEnabled(true);
    EXPECT_EQ(sphere.AttachedRigidbody(), &inner);
}

TEST_F(ContactTest, EveryColliderOfABodyLetsGoWhenItLeavesWhateverOrderTheyCameAndWent) {
    auto [outer, innerNode, inner] = AddNestedBodies();
    std::vector<SphereCollider*> spheres;
    for (int i = 0; i < 5; ++i)
        spheres.push_back(&AddSphere("sphere" + std::to_string(i), {}, 0.1f, &innerNode));
    // Leaving from the middle, the end and the start of the body's colliders, and one coming back.
    spheres[2]->SetEnabled(false);
    spheres[4]->SetEnabled(false);
    spheres[0]->SetEnabled(false);
    spheres[2]->SetEnabled(true);
    Steps(1);
    inner.SetEnabled(false);
    // Spheres 0 and 4 are disabled at this point, so 1, 2 and 3 are the live ones that must pass
    // to outer.
    for (int i : {1, 2, 3})
        EXPECT_EQ(spheres[i]->AttachedRigidbody(), &outer) << i;
    // Sphere 3 now leaves from outer's colliders, which it joined only when inner went; 1 and 2
    // remain to let go with outer.
    spheres[3]->SetEnabled(false);
    outer.SetEnabled(false);
    for (int i : {1, 2})
        EXPECT_EQ(spheres[i]->AttachedRigidbody(), nullptr) << i;
    outer.SetEnabled(true);
    inner.SetEnabled(true);
    for (SphereCollider* sphere : spheres)
        sphere->SetEnabled(true);
    for (SphereCollider* sphere : spheres)
        EXPECT_EQ(sphere->AttachedRigidbody(), &inner);
    Steps(1);
    // After all the leaving and returning, five live colliders must count as five, with none lost
    // or held twice.
    EXPECT_EQ(world.ColliderCount(), 5u);
}

TEST_F(ContactTest, ABulletMayReturnToItsPoolInsideTheCallback) {
    struct PooledBullet : Component, ICollisionListener {
        // Switches off the bullet's own body and node while the step that raised the callback is
        // still running. The producer must get its enter all the same.
        void OnCollisionEnter(const Collision&) override {
            ++hits;
            GetNode().GetComponent<Rigidbody>()->SetKinematic(true);
            GetNode().SetActive(false);
        }
        int hits = 0;
    };
    SphereCollider& bullet = AddSphere("bullet", {}, 0.1f);  // joins the world first, leaves a hole when pooled
    Rigidbody& body = AddBody(bullet);
    PooledBullet& pooled = bullet.GetNode().AddComponent<PooledBullet>();
    SphereCollider& producer = AddSphere("producer", {0, 0, 3.1f}, 0.5f);
    Listen(producer);
    for (int shot = 1; shot <= 2; ++shot) {
        // Moved while inactive, so that the second shot does not begin where the first one hit.
        // The velocity is cleared before the force because VelocityChange adds 15 to what is
        // there.
        bullet.GetNode().SetPosition({});
        bullet.GetNode().SetActive(true);
        body.SetVelocity(Vector3::Zero());
        body.SetKinematic(false);
        body.AddForce({0, 0, 15}, ForceMode::VelocityChange);
        // At 0.3 a step the bullet is at 2.4 after step 8, short of the touching distance at 3.1 -
        // 0.6 = 2.5, and at 2.7 after step 9, in contact.
        Steps(20);
        EXPECT_EQ(pooled.hits, shot);
        EXPECT_THAT(Take(), ElementsAre("producer CollisionEnter bullet")) << "shot " << shot;
        EXPECT_FALSE(bullet.GetNode().ActiveSelf());
    }
}

// Restores the layer-pair switch that a test changed.
class LayerSwitchTest : public PhysicsTest {
protected:
    // The switch is static state that outlives the scene, so a pair left ignored would silence
    // contacts in later tests. TearDown runs even when an ASSERT ends the test early.
    void TearDown() override {
        Physics::IgnoreLayerCollision(bulletLayer, bulletLayer, false);
        Physics::IgnoreLayerCollision(bulletLayer, 0, false);
    }
    const int bulletLayer = Layers::Define("Bullet");
};

TEST_F(LayerSwitchTest, IgnoredLayerPairsRaiseNothingAndPassThrough) {
    ASSERT_GE(bulletLayer, 8);
    Physics::IgnoreLayerCollision(bulletLayer, bulletLayer);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(bulletLayer, bulletLayer));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(bulletLayer, 0));

    SphereCollider& a = AddSphere("a", {}, 0.5f);
    SphereCollider& b = AddSphere("b", {0, 0.5f, 0}, 0.5f);
    // The wall's top is at -0.9 + 0.5 = -0.4. Sphere a reaches down to -0.5 and overlaps it; b
    // reaches down to 0 and does not.
    BoxCollider& wall = AddBox("wall", {0, -0.9f, 0}, {4, 1, 4});  // under a only
    wall.SetTrigger(true);
    a.GetNode().SetLayer(bulletLayer);
    b.GetNode().SetLayer(bulletLayer);
    Rigidbody& bodyA = AddBody(a, {1, 0, 0});
    AddBody(b);
    Listen(a);
    Listen(wall);
    Steps(1);
    EXPECT_THAT(Take(), UnorderedElementsAre("a TriggerEnter wall", "wall TriggerEnter a"));
    EXPECT_EQ(bodyA.Velocity(), (Vector3{1, 0, 0})) << "bullets pass through each other";

    // The wall was left on layer 0. Ignoring the pair in the middle of an overlap ends it, with an
    // exit on the next step.
    Physics::IgnoreLayerCollision(0, bulletLayer);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(bulletLayer, 0)) << "the switch is symmetric";
    Steps(1);
    EXPECT_THAT(Take(), UnorderedElementsAre("a TriggerExit wall", "wall TriggerExit a"));

    Physics::IgnoreLayerCollision(bulletLayer, bulletLayer, false);
    Steps(1);
    // The spheres' centers are still about 0.5 apart against a radius sum of 1, so allowing the
    // pair again is enough for an enter. Only a is listened to, hence the single line.
    EXPECT_THAT(Take(), ElementsAre("a CollisionEnter b"));
}

TEST_F(ContactTest, OnlyLiveCollidersAndBodiesTakePartAndALaterWorldTakesThemIn) {
    Scene other;
    Node& live = other.CreateNode("live");
    live.AddComponent<SphereCollider>();
    live.AddComponent<Rigidbody>();
    Node& inactive = other.CreateNode("inactive");
    inactive.AddComponent<BoxCollider>();
    inactive.SetActive(false);
    other.CreateNode("disabled").AddComponent<SphereCollider>().SetEnabled(false);
    // Adding colliders and bodies does not create a world; the scene has none until Attach is
    // called.
    EXPECT_EQ(PhysicsWorld::Find(other), nullptr);

    PhysicsWorld& late = PhysicsWorld::Attach(other);
    EXPECT_EQ(&PhysicsWorld::Attach(other), &late);
    EXPECT_EQ(PhysicsWorld::Find(other), &late);
    // The live node's collider and body are taken in, while the inactive box and the disabled
    // sphere are passed over. The box joins by itself once its node is activated.
    EXPECT_EQ(late.ColliderCount(), 1u);
    EXPECT_EQ(late.BodyCount(), 1u);
    EXPECT_EQ(live.GetComponent<SphereCollider>()->AttachedRigidbody(), live.GetComponent<Rigidbody>());
    inactive.SetActive(true);
    EXPECT_EQ(late.ColliderCount(), 2u);
    EXPECT_EQ(world.ColliderCount(), 0u) << "each scene has its own world";
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// Shapes that did not move keep their placement between steps; a move of any ancestor, or of the shape itself,
// must still be seen.
TEST_F(PhysicsTest, AStaticColliderIsPlacedAgainWhenItOrAnAncestorChanges) {
    Node& ring = scene.CreateNode("ring");
    SphereCollider& producer = AddSphere("producer", {10, 0, 0}, 0.5f, &ring);
    SphereCollider& bullet = AddSphere("bullet", {0, 0, 0}, 0.5f);
    // The bullet has no velocity and the producer no body, so a contact can come only from the
    // edits made between steps.
    AddBody(bullet);
    Listen(bullet);
    Steps(2);
    EXPECT_TRUE(Take().empty());

    ring.SetLocalPosition({-10, 0, 0});  // the producer now stands on the bullet
    Steps(1);
    EXPECT_EQ(Take(), (Journal{"bullet CollisionEnter producer"}));

    ring.SetLocalPosition({0, 0, 0});
    // These steps let the old contact end, and the Take drops what they raised, so the growth
    // below must show as a new enter.
    Steps(2);
    Take();
    producer.SetRadius(20.0f);  // a bigger shape reaches it from where it stands
    Steps(1);
    EXPECT_EQ(Take(), (Journal{"bullet CollisionEnter producer"}));
}

}  // namespace
}  // namespace engine::test
