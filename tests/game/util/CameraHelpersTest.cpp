// The camera helpers: the follow camera mirroring the main camera, the billboard's facing, the off-screen camera's
// target, the projected shadow's set-up and trail, the gold burst, and their names for templates.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Projector.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "game/util/CameraGold.h"
#include "game/util/CameraIndependent.h"
#include "game/util/FollowCamera.h"
#include "game/util/LookCamera.h"
#include "game/util/PresentationComponents.h"
#include "game/util/ProjectionComponent.h"
#include "tests/engine/math/ExpectVector.h"

namespace ringmerge {
namespace {

using engine::Vector3;

using engine::ExpectNear;
constexpr float kNear = 1e-4f;

// The isMain flag lets the helpers find this camera without being handed it. The far plane of 200
// is a value that can be recognised when a helper copies it.
class CameraFixture : public ::testing::Test {
protected:
    CameraFixture() {
        main.isMain = true;
        main.orthographic = true;
        main.farClipPlane = 200.0f;
    }
    engine::Scene scene;
    engine::Camera& main = scene.CreateNode("Main Camera").AddComponent<engine::Camera>();
};

TEST_F(CameraFixture, FollowCameraCopiesTheMainCameraEveryFrame) {
    engine::Node& node = scene.CreateNode("follow");
    engine::Camera& self = node.AddComponent<engine::Camera>();
    // The node's own camera is added first, so that it exists when FollowCamera binds to both
    // cameras on being added, before any frame has run.
    const FollowCamera& follow = node.AddComponent<FollowCamera>();
    EXPECT_EQ(follow.mainCamera.Get(), &main);
    EXPECT_EQ(follow.selfCamera.Get(), &self);
    EXPECT_TRUE(self.orthographic);
    EXPECT_EQ(self.farClipPlane, 200.0f);

    // Two rounds with different values show that size, view angle and pose are copied in each
    // frame and not just at the start: the first gives 3, 30 degrees and a turn of 60, the second
    // 7.5, 75 and 150.
    for (const float size : {3.0f, 7.5f}) {
        main.orthographicSize = size;
        main.fieldOfView = size * 10.0f;
        main.GetNode().SetPosition({size, 2, -size});
        main.GetNode().SetEulerAngles({30, size * 20.0f, 0});
        scene.Tick(0.1f);
        EXPECT_EQ(self.orthographicSize, size);
        EXPECT_EQ(self.fieldOfView, size * 10.0f);
        EXPECT_EQ(node.Position(), main.GetNode().Position());
        EXPECT_EQ(node.Rotation(), main.GetNode().Rotation());
    }
}

// The facing follows the direction the camera looks in, not the line between the two: with the
// node at z = 10, a camera turned to +x gives -x although the node has not moved. Without
// needUpdateRefresh the facing from the first frame is kept.
TEST_F(CameraFixture, LookCameraFacesTheCameraOrTurnsItsBack) {
    struct Case {
        bool isLookBack;
        bool needUpdateRefresh;
        Vector3 forwardAtStart;
        Vector3 forwardAfterTurn;  // once the camera looks along +x
    };
    const Case cases[] = {
        {false, false, {0, 0, -1}, {0, 0, -1}},
        {true, false, {0, 0, 1}, {0, 0, 1}},
        {false, true, {0, 0, -1}, {-1, 0, 0}},
        {true, true, {0, 0, 1}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.isLookBack << c.needUpdateRefresh);
        // The previous case left the camera turned by 90 degrees.
        main.GetNode().SetRotation(engine::Quaternion::Identity());
        engine::Node& node = scene.CreateNode("billboard");
        node.SetPosition({0, 0, 10});
        LookCamera& look = node.AddComponent<LookCamera>();
        // The flags are set before the first tick, when the facing is worked out for the first
        // time.
        look.isLookBack = c.isLookBack;
        look.needUpdateRefresh = c.needUpdateRefresh;
        EXPECT_EQ(look.lookCamera.Get(), &main);
        scene.Tick(0.1f);
        ExpectNear(node.Forward(), c.forwardAtStart, kNear, "forward");
        ExpectNear(node.Up(), {0, 1, 0}, kNear, "up");
        main.GetNode().SetEulerAngles({0, 90, 0});
        scene.Tick(0.1f);
        ExpectNear(node.Forward(), c.forwardAfterTurn, kNear, "forward");
        scene.Destroy(node);
    }
}

TEST_F(CameraFixture, CameraIndependentRendersIntoTheTextureItIsGiven) {
    engine::Node& node = scene.CreateNode("offscreen");
    CameraIndependent& independent = node.AddComponent<CameraIndependent>();
    const engine::Camera* camera = independent.Camera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(node.GetComponent<engine::Camera>(), camera);
    EXPECT_EQ(camera->clearFlags, engine::CameraClear::SolidColor);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_EQ(camera->farClipPlane, 50.0f);

    engine::RenderTexture texture(256, 256, 0, engine::RenderTextureFormat::ARGB32);
    // The camera draws into the caller's own texture, so the same address comes back; nothing is
    // copied.
    independent.Init(texture);
    independent.SetOrthographicSize(2.5f);
    EXPECT_EQ(independent.RenderTexture(), &texture);
    EXPECT_EQ(camera->orthographicSize, 2.5f);
    independent.ClearRenderTexture();
    EXPECT_EQ(independent.RenderTexture(), nullptr);
}

TEST_F(CameraFixture, ProjectionSetsUpItsShadowAndTrailsItsFollowNode) {
    engine::Node& unit = scene.CreateNode("unit");
    engine::Node& node = scene.CreateNode("shadow");
    node.SetEulerAngles({90, 0, 0});  // looking straight down
    ProjectionComponent& projection = node.AddComponent<ProjectionComponent>();
    // These fields must be filled in before the first tick, which builds the texture, projector
    // and camera from them.
    projection.replaceshader = {"Shadow/Caster"};
    projection.mLayerCaster = 1u << 9;
    projection.mLayerIgnoreReceiver = 1u << 5;
    projection.FollowNode = &unit;
    unit.SetPosition({2, 0, 3});
    scene.Tick(0.1f);

    const engine::RenderTexture* texture = projection.mShadowRT.get();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 1024);
    EXPECT_EQ(texture->height, 1024);
    EXPECT_EQ(texture->depth, 0);
    EXPECT_EQ(texture->name, "ShadowRT");
    EXPECT_EQ(texture->wrapMode, engine::TextureWrapMode::Clamp);

    const engine::Projector* projector = projection.mProjector.Get();
    ASSERT_EQ(projector, node.GetComponent<engine::Projector>());
    EXPECT_TRUE(projector->orthographic);
    EXPECT_EQ(projector->orthographicSize, 23.0f);
    EXPECT_EQ(projector->ignoreLayers, 1u << 5);
    // This one texture links the two halves: the shadow camera draws the casters into it and the
    // projector's material reads it. Both use the size 23 and the same far plane, so the picture
    // covers the area it is projected onto.
    EXPECT_EQ(projector->material.GetTexture("_ShadowTex"), texture);

    const engine::Camera* camera = projection.mShadowCam.Get();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->targetTexture.Get(), texture);
    EXPECT_EQ(camera->backgroundColor, engine::Color::Black());
    EXPECT_EQ(camera->orthographicSize, 23.0f);
    EXPECT_EQ(camera->depth, -100.0f);
    EXPECT_EQ(camera->farClipPlane, projector->farClipPlane);
    // The two masks go to different places: bit 9, the casters, is what the camera draws, while
    // bit 5 is what the projector leaves out.
    EXPECT_EQ(camera->cullingMask, 1u << 9);
    EXPECT_EQ(camera->replacementShader.name, "Shadow/Caster");
    EXPECT_EQ(camera->replacementTag, "RenderType");

    // The shadow node stays 15 above its follow node: (2, 0, 3) gives (2, 15, 3), and a move of
    // the unit is picked up in the next frame.
    ExpectNear(node.Position(), {2, 15, 3}, kNear, "position");
    unit.SetPosition({-1, 0, 0});
    scene.Tick(0.1f);
    ExpectNear(node.Position(), {-1, 15, 0}, kNear, "position");
}

TEST_F(CameraFixture, CameraGoldPlaysTheEmitterUnderIt) {
    engine::Node& node = scene.CreateNode("gold");
    engine::Node& burst = scene.CreateNode("burst", &node);
    // The child emitter must exist before CameraGold is added, as the component has found it by
    // the time AddComponent returns. It is stopped so that playing at the end can come from
    // OnShowGoldEffect alone.
    engine::ParticleSystem& emitter = burst.AddComponent<engine::ParticleSystem>();
    emitter.Stop();
    CameraGold& gold = node.AddComponent<CameraGold>();
    EXPECT_EQ(gold.particle.Get(), &emitter);
    gold.OnShowGoldEffect();
    EXPECT_TRUE(emitter.IsPlaying());
}

TEST(PresentationComponents, TemplatesCanNameThem) {
    RegisterPresentationComponents();
    engine::Scene scene;
    engine::Node& node = scene.CreateNode("node");
    for (const char* name : {"FollowCamera", "CameraIndependent", "LookCamera", "CameraGold", "CameraFollow",
                             "ProjectionComponent", "AnimationEvent", "ParticleSystemEvent"}) {
        SCOPED_TRACE(name);
        // Creating by name and then asking for the name of the object's dynamic type checks both
        // directions, so a name tied to the wrong class fails here.
        const engine::Component* created = engine::ComponentRegistry::Create(name, node);
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(engine::ComponentRegistry::NameOf(typeid(*created)), name);
    }
}

}  // namespace
}  // namespace ringmerge
