/*
 * Checks that pairs of resting colliders are kept from step to step and still end or begin when
 * something about them changes. Each test lets its colliders settle, makes one kind of change and
 * reads the journal after the next step, where the matching enter, stay or exit must appear. The
 * changes cover position, parent, layer, shape, trigger flag, body and the layer matrix. That
 * matrix is reached through static calls and not through the scene, so the tests have to put it
 * back themselves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Colliders that stand still keep last step's pairs without being tested again; every change that can end or
// start a pair must still reach the world.
class RestingPairTest : public PhysicsTest {
protected:
    // Undoes both switches whichever test ran, so that an assertion that leaves a test early
    // cannot pass an ignored layer on to the next one.
    void TearDown() override {
        Physics::IgnoreLayerCollision(ghostLayer, 0, false);
        Physics::IgnoreLayerCollision(ghostLayer, ghostLayer, false);
    }
    const int ghostLayer = Layers::Define("Ghost");
};

TEST_F(RestingPairTest, EveryChangeToAStillPairIsSeenAtTheNextStep) {
    struct Case {
        std::string name;
        std::function<void(Node& holder, SphereCollider& material, BoxCollider& gate)> change;
        // The only line the journal may hold after the step that follows the change.
        const char* heard;
    };
    // The first row is the control: without a change the pair must go on with a stay. The other
    // rows each take away one condition of the trigger pair.
    const Case cases[] = {
        {"nothing", [](Node&, SphereCollider&, BoxCollider&) {}, "gate TriggerStay material"},
        {"the holder moves away",
         [](Node& holder, SphereCollider&, BoxCollider&) {
             holder.SetPosition({10, 0, 0});
         },
         "gate TriggerExit material"},
        {"the holder goes under a far node",
         [this](Node& holder, SphereCollider&, BoxCollider&) {
             Node& far = scene.CreateNode("far");
             far.SetPosition({10, 0, 0});
             // With false the holder keeps its local position and not its world position, so it is
             // carried to x = 10 together with the material below it.
             holder.SetParent(&far, false);
         },
         "gate TriggerExit material"},
        {"the material's layer is ignored by the gate's",
         [this](Node&, SphereCollider& material, BoxCollider&) { material.GetNode().SetLayer(ghostLayer); },
         "gate TriggerExit material"},
        {"the material's shape moves off",
         [](Node&, SphereCollider& material, BoxCollider&) {
             // Moves the shape but not the node: the sphere now begins at x = 4.8, while the gate
             // ends at x = 1.
             material.SetCenter({5, 0, 0});
         },
         "gate TriggerExit material"},
        {"the gate turns solid", [](Node&, SphereCollider&, BoxCollider& gate) { gate.SetTrigger(false); },
         "gate TriggerExit material"},
        {"the gate loses its body",
         [](Node&, SphereCollider&, BoxCollider& gate) { gate.GetNode().GetComponent<Rigidbody>()->SetEnabled(false); },
         "gate TriggerExit material"},
    };
    // Set before the loop and harmless to the other rows, since only the layer row puts a collider
    // on the ghost layer.
    Physics::IgnoreLayerCollision(ghostLayer, 0);
    for (const Case& c : cases) {
        BoxCollider& gate = AddBox("gate", {}, {2, 2, 2});
        gate.SetTrigger(true);
        // This is the only body in the pair, which is why disabling it in the last row ends the
        // trigger. Being kinematic, it also keeps the gate in place.
        AddBody(gate).SetKinematic(true);
        Listen(gate);
        Node& holder = scene.CreateNode("holder");
        SphereCollider& material = AddSphere("material", {}, 0.2f, &holder);
        Steps(1);
        ASSERT_THAT(Take(), ElementsAre("gate TriggerEnter material")) << c.name;
        Steps(3);
        // Three steps give three stays, which shows that the pair was at rest and still reported
        // before the change.
        ASSERT_EQ(Take().size(), 3u) << c.name << ": a still pair stays";
        c.change(holder, material, gate);
        Steps(1);
        // Exactly one line is allowed, so the gate that turns solid must end its trigger without
        // also starting a collision.
        EXPECT_THAT(Take(), ElementsAre(c.heard)) << c.name;
        scene.Destroy(gate.GetNode());
        scene.Destroy(holder);
        // A step after the removal lets the world drop the old pair, and the Take below discards
        // whatever that wrote, so the next row starts with an empty journal.
        Steps(1);
        Take();
    }
}

TEST_F(RestingPairTest, APairTheLayerSwitchTurnsOnStartsBetweenStillColliders) {
    Physics::IgnoreLayerCollision(ghostLayer, ghostLayer);
    SphereCollider& zone = AddSphere("zone", {}, 1.0f);
    zone.SetTrigger(true);
    zone.GetNode().SetLayer(ghostLayer);
    // Overlaps the zone from the start: the centers are 0.5 apart and the radii add up to 1.5.
    // Only the layer switch keeps the pair silent.
    SphereCollider& rock = AddSphere("rock", {0.5f, 0, 0}, 0.5f);
    rock.GetNode().SetLayer(ghostLayer);
    // Asleep, the rock cannot start the pair by moving; the switch alone has to do it.
    AddBody(rock).Sleep();
    Listen(zone);
    Steps(3);
    EXPECT_THAT(Take(), IsEmpty());
    Physics::IgnoreLayerCollision(ghostLayer, ghostLayer, false);
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("zone TriggerEnter rock"));
    Physics::IgnoreLayerCollision(ghostLayer, ghostLayer);
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("zone TriggerExit rock"));
}

TEST_F(RestingPairTest, MovingBodiesMeetCollidersThatCameToRestWhateverTheirSize) {
    // A producer moved once (a pooled model placed anew) and a field-wide zone, both at rest by the time the
    // bullet passes.
    SphereCollider& producer = AddSphere("producer", {0, 0, 50}, 0.5f);
    Listen(producer);
    // Spans 0 to 40 along x and z, so its corner is at the origin, far from its center.
    BoxCollider& zone = AddBox("zone", {20, 0, 20}, {40, 1, 40});
    zone.SetTrigger(true);
    Listen(zone);
    Steps(2);
    producer.GetNode().SetPosition({0, 0, 3});
    Steps(3);
    // Producer and zone overlap by now, but neither has a body, so nothing is reported.
    EXPECT_THAT(Take(), IsEmpty());

    SphereCollider& bullet = AddSphere("bullet", {0, 0, 0}, 0.1f);
    // At 15 units per second and steps of 0.02 the bullet advances 0.3 a step. It touches the
    // producer at z = 3 - 0.5 - 0.1 = 2.4, after about eight of the eleven steps below.
    AddBody(bullet, {0, 0, 15});
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("zone TriggerEnter bullet")) << "the zone reaches the origin from its corner";
    Steps(10);
    // The zone's stays fill the journal too, so only the presence of this line is checked.
    EXPECT_THAT(Take(), ::testing::Contains("producer CollisionEnter bullet"));
}

}  // namespace
}  // namespace engine::test
