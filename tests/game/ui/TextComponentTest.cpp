// The floating gain text: taken from its pool, it faces the camera, pops up, drifts up while fading and goes back
// to the pool by itself; returned early, its routine stops and a second showing starts afresh.
#include "game/ui/TextComponent.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/pool/NodePoolManager.h"

namespace ringmerge {
namespace {

using BufferPool::PoolType;

// Takes a floating text from a pool of one, starts it with ShowMove and steps the scene in 0.1 s
// frames to follow its scale, height and alpha. A text comes back either by itself when its
// routine ends or through RecycleNode. The pool's GetList holds the texts that are out, so its
// size tells whether one has returned.
class TextComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Node& templateNode = scene.CreateNode("LbText");
        // The Text sits on a child, which the component scales and drifts as MoveNode. The root
        // keeps the world position given to ShowMove, so the drift can be read as a local offset
        // from zero.
        scene.CreateNode("MoveNode", &templateNode).AddComponent<engine::Text>();
        templateNode.AddComponent<TextComponent>();
        manager.AddNodePool(PoolType::TextAnimation, &templateNode, 1);
        scene.Tick(0.1f);
    }

    TextComponent& Take() {
        TextComponent* text = manager.GetNode<TextComponent>(PoolType::TextAnimation, &worldCanvas);
        EXPECT_NE(text, nullptr);
        return *text;
    }
    size_t Out() { return manager.GetPool(PoolType::TextAnimation)->GetList.size(); }

    engine::Scene scene;
    engine::Node& worldCanvas = scene.CreateNode("worldCanvas");
    BufferPool::NodePoolManager& manager = BufferPool::NodePoolManager::Instance();
};

TEST_F(TextComponentTest, PopsDriftsFadesAndGoesBackToItsPool) {
    TextComponent& text = Take();
    ASSERT_NE(text.lb, nullptr);
    ASSERT_EQ(text.MoveNode.Get(), &text.lb->GetNode());
    EXPECT_EQ(text.GetPoolType(), PoolType::TextAnimation);
    text.lb->SetText("+12");
    text.ShowMove({3.0f, 1.0f, -2.0f});
    // No frame has run since ShowMove, so the position, the full alpha and the small starting
    // scale all come from the call itself.
    EXPECT_EQ(text.GetNode().Position(), (engine::Vector3{3.0f, 1.0f, -2.0f}));
    EXPECT_FLOAT_EQ(text.lb->GetColor().a, 1.0f);
    EXPECT_LT(text.MoveNode->LocalScale().x, 1.0f) << "the pop starts from nothing";

    // One frame of 0.1 s is enough to finish the pop, and the drift starts only with the next one.
    scene.Tick(0.1f);
    EXPECT_EQ(text.MoveNode->LocalScale(), engine::Vector3::One());
    EXPECT_EQ(text.MoveNode->LocalPosition(), engine::Vector3::Zero()) << "no drift before the pop has ended";
    float lastY = 0.0f;
    for (int frame = 0; frame < 6; ++frame) {
        scene.Tick(0.1f);
        const float y = text.MoveNode->LocalPosition().y;
        EXPECT_GT(y, lastY) << frame;
        // The fade is tied to the height and not to a clock of its own: at a drift of 0.3 the
        // alpha is 0.7.
        EXPECT_NEAR(text.lb->GetColor().a, 1.0f - y, 1e-6f) << frame;
        lastY = y;
        EXPECT_EQ(Out(), 1u) << frame;
    }
    // The text is still out after seven frames and must be back after ten, which leaves some room
    // for the exact frame on which it ends.
    for (int frame = 0; frame < 3; ++frame)
        scene.Tick(0.1f);
    EXPECT_EQ(Out(), 0u);
    EXPECT_FALSE(text.GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(text.lb->GetColor().a, 0.0f);
}

TEST_F(TextComponentTest, ReturnedEarlyItStopsAndShowsAfreshNextTime) {
    TextComponent& first = Take();
    first.ShowMove({});
    // One frame for the pop and three of drift, so the text is recycled in the middle of its
    // movement, with an offset and a partial fade to undo.
    for (int frame = 0; frame < 4; ++frame)
        scene.Tick(0.1f);
    ASSERT_GT(first.MoveNode->LocalPosition().y, 0.0f);
    manager.RecycleNode(first);
    ASSERT_EQ(Out(), 0u);

    TextComponent& again = Take();
    ASSERT_EQ(&again, &first) << "a pool of one hands out the same node";
    again.ShowMove({0.0f, 2.0f, 0.0f});
    EXPECT_EQ(again.MoveNode->LocalPosition(), engine::Vector3::Zero());
    EXPECT_FLOAT_EQ(again.lb->GetColor().a, 1.0f);
    // The first routine was already drifting. Had it survived the recycling, it would lift the
    // text during this frame, while the new routine is still in its pop.
    scene.Tick(0.1f);
    EXPECT_EQ(again.MoveNode->LocalPosition(), engine::Vector3::Zero()) << "only the new routine runs";
    for (int frame = 0; frame < 10; ++frame)
        scene.Tick(0.1f);
    EXPECT_EQ(Out(), 0u);
}

TEST_F(TextComponentTest, FacesTheMainCameraAndTakesItsRoll) {
    engine::Node& cameraNode = scene.CreateNode("Main Camera");
    // The camera is marked as main and turned before ShowMove, because no frame runs between that
    // call and the checks.
    cameraNode.AddComponent<engine::Camera>().isMain = true;
    cameraNode.SetEulerAngles({30.0f, 45.0f, 10.0f});
    TextComponent& text = Take();
    text.ShowMove({1.0f, 0.0f, 1.0f});
    const engine::Vector3 forward = text.GetNode().Forward();
    EXPECT_LT((forward - cameraNode.Forward()).SqrMagnitude(), 1e-8f);
    // The forward direction says nothing about rotation around itself, so the roll needs this
    // separate check.
    EXPECT_NEAR(text.GetNode().EulerAngles().z, 10.0f, 1e-3f);
}

}  // namespace
}  // namespace ringmerge
