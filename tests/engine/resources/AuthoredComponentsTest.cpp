// The physics, animation and camera components as templates author them, and the copies pools make of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationEventListener.h"
#include "engine/anim/Animator.h"
#include "engine/log/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "tests/assets/TestAssets.h"
#include "tests/engine/math/ExpectVector.h"

namespace engine {
namespace {

// Keeps the argument of each event it hears, in order, so a test can check both what arrived and
// how many times.
class Heard : public Component, public AnimationEventListener {
public:
    std::vector<std::string> arguments;
    void OnAnimationEvent(Animator&, const AnimationEvent& event) override { arguments.push_back(event.argument); }
};

class AuthoredComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(TestAssetRoot());
        // The scene gets its physics world before a test builds bodies and colliders in it.
        PhysicsWorld::Attach(scene);
    }
    void TearDown() override { Resources::SetRoot({}); }
    // Declared before the scene and so destroyed after it: the capture is still there while the
    // scene is torn down.
    LogCapture log;
    Scene scene;
};

// Serves for the template's first instance and for a copy of it, so both are held to the same
// values. A failed ASSERT leaves only this function; the calling test carries on.
void ExpectAuthored(const Node& shooter) {
    const Rigidbody* body = shooter.GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->Mass(), 2.5f);
    EXPECT_FALSE(body->UseGravity());
    EXPECT_TRUE(body->IsKinematic());
    const SphereCollider* sphere = shooter.GetComponent<SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_FLOAT_EQ(sphere->Radius(), 0.25f);
    EXPECT_TRUE(sphere->IsTrigger());
    ExpectNear(sphere->Center(), Vector3{0, 1, 0}, 1e-5f, "");
    // body was looked up on the same node, so a copy whose collider still pointed at the
    // original's body would fail here.
    EXPECT_EQ(sphere->AttachedRigidbody(), body);
    const BoxCollider* box = shooter.Find("Box")->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    ExpectNear(box->Size(), Vector3{2, 3, 4}, 1e-5f, "");
    EXPECT_FALSE(box->IsTrigger());
    const Camera* camera = shooter.Find("Eye")->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->isMain);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
    const VirtualCamera* rig = shooter.Find("Eye")->GetComponent<VirtualCamera>();
    ASSERT_NE(rig, nullptr);
    // Find searches below the node passed in. For a copy this means its own Box, so the reference
    // must have been moved over to the copied tree.
    EXPECT_EQ(rig->Follow.Get(), shooter.Find("Box"));
    ExpectNear(rig->offset, Vector3{0, 5, -5}, 1e-5f, "");
}

TEST_F(AuthoredComponentsTest, TemplatesAuthorBodiesCollidersAnimatorsAndCamerasAndCopiesKeepThem) {
    Node* shooter = Instantiate("World/Shooter");
    ASSERT_NE(shooter, nullptr);
    ExpectAuthored(*shooter);
    // Copies the live node, not the template, so what the components hold has to survive the
    // copying.
    Node& copy = Instantiate(*shooter);
    ExpectAuthored(copy);
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());

    // The copy's animator plays its own clips: the trigger plays the shot, whose event its listener hears.
    Heard& heard = copy.AddComponent<Heard>();
    Animator& animator = *copy.GetComponent<Animator>();
    // The first tick shows the default state, Idle. The trigger is set between ticks and has
    // chosen Shoot by the end of the next one; another 0.1 s carries the clip past its event.
    scene.Tick(0.05f);
    EXPECT_EQ(animator.CurrentClip(), "Idle");
    animator.SetTrigger("Fire");
    scene.Tick(0.05f);
    EXPECT_EQ(animator.CurrentClip(), "Shoot");
    scene.Tick(0.1f);
    // The whole list is compared, so an event heard twice would fail as well.
    EXPECT_EQ(heard.arguments, std::vector<std::string>{"Send"});
}

TEST_F(AuthoredComponentsTest, TheRigKeepsItsOffsetFromTheFollowedNode) {
    Node* shooter = Instantiate("World/Shooter");
    ASSERT_NE(shooter, nullptr);
    Node& box = *shooter->Find("Box");
    box.SetPosition({3, 0, 4});
    scene.Tick(0.02f);
    // The authored offset (0, 5, -5) is added to the followed position: (3, 0, 4) becomes (3, 5,
    // -1). The rig moves during the tick, not when the box is set.
    ExpectNear(shooter->Find("Eye")->Position(), Vector3{3, 5, -1}, 1e-5f, "");
}

TEST_F(AuthoredComponentsTest, BadValuesAreReportedAtTheirFields) {
    EXPECT_EQ(Instantiate("World/BadAnimator"), nullptr);
    const std::vector<std::string> errors = log.Messages(LogLevel::Error);
    // Looks for the part in any of the messages, so the test fixes neither their order nor their
    // exact number.
    const auto reported = [&](const std::string& part) {
        for (const std::string& e : errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    };
    // The three problems lie in two components, so reading has to go on after the first bad value.
    // On failure the full list of messages is printed.
    EXPECT_TRUE(reported("\"components[0].mass\": must be positive")) << ::testing::PrintToString(errors);
    EXPECT_TRUE(reported("\"components[1].defaultClip\": names no clip")) << ::testing::PrintToString(errors);
    EXPECT_TRUE(reported("\"components[1].triggerRules[0].clip\": names no clip")) << ::testing::PrintToString(errors);
}

}  // namespace
}  // namespace engine
