/*
 * Checks the manager that keeps one pool for each pool type and routes nodes to it. A take names
 * the type, while a return names only the node, whose pool component says which pool it belongs
 * to. Each pool is a node below the manager's own and makes another copy when its idle ones run
 * out. A missing pool or a node without a type is logged and leaves the scene as it was.
 */
#include "game/pool/NodePoolManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "game/pool/Pool.h"
#include "game/pool/PoolComponents.h"
#include "tests/assets/TestAssets.h"

namespace ringmerge::BufferPool {
namespace {

using engine::LogLevel;
using engine::Node;

class NodePoolManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both steps are needed before a template can be instantiated by path: the root says where
        // assets are found, and the registration makes the component types known. The root is
        // static, so TearDown clears it for later tests.
        engine::Resources::SetRoot(TestAssetRoot());
        RegisterComponents();
    }
    void TearDown() override { engine::Resources::SetRoot({}); }

    engine::Scene scene;
    NodePoolManager& manager = NodePoolManager::Instance();
    Node& templates = scene.CreateNode("Templates");
    Node& canvas = scene.CreateNode("Canvas");
};

TEST_F(NodePoolManagerTest, KeepsOnePoolPerTypeWhoseNodesComeBackByTheirType) {
    Node& text = scene.CreateNode("Text", &templates);
    manager.AddNodePool(PoolType::TextAnimation, &text, 2);
    // Switching the template on again makes the effect of the second AddNodePool visible. It
    // deactivates the template once more, but its count of 5 is ignored and the pool keeps its two
    // nodes.
    text.SetActive(true);
    manager.AddNodePool(PoolType::TextAnimation, &text, 5);
    EXPECT_FALSE(text.ActiveSelf());
    EXPECT_EQ(manager.poolDict.size(), 1u);
    EXPECT_TRUE(manager.CheckPoolTypeExist(PoolType::TextAnimation));
    EXPECT_FALSE(manager.CheckPoolTypeExist(PoolType::Finger));

    PoolComponent& pool = *manager.GetPool(PoolType::TextAnimation);
    EXPECT_EQ(pool.GetNode().Name(), "TextAnimation");
    EXPECT_EQ(pool.GetNode().Parent(), &manager.GetNode());
    EXPECT_EQ(pool.copyNode.Get(), &text);
    ASSERT_EQ(pool.PoolList.size(), 2u);
    scene.Tick(0.02f);
    for (const engine::Ref<Node>& idle : pool.PoolList)
        EXPECT_EQ(idle->GetComponent<Pool>()->GetPoolType(), PoolType::TextAnimation);

    Node* first = manager.GetNode(PoolType::TextAnimation, &canvas);
    Pool* second = manager.GetNode<Pool>(PoolType::TextAnimation, &canvas);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->Parent(), &canvas);
    // One return passes the node and the next passes its Pool component. Both must lead to the
    // same pool, so its idle count is back at two.
    manager.RecycleNode(*first);
    manager.RecycleNode(*second);
    EXPECT_EQ(pool.PoolList.size(), 2u);
    EXPECT_EQ(canvas.ChildCount(), 0u);

    manager.GetNode(PoolType::TextAnimation, &canvas);
    manager.GetNode(PoolType::TextAnimation, &canvas);
    // The third take exceeds the two idle nodes and adds a copy, which is why three nodes lie in
    // the pool after everything is returned.
    manager.GetNode(PoolType::TextAnimation, &canvas);
    manager.RecycleAllNode(PoolType::TextAnimation);
    EXPECT_EQ(pool.PoolList.size(), 3u);
    EXPECT_TRUE(pool.GetList.empty());
}

TEST_F(NodePoolManagerTest, ATemplateCanAuthorItsPoolType) {
    Node* finger = engine::Instantiate("Pool/Finger", &templates);
    ASSERT_NE(finger, nullptr);
    manager.AddNodePool(PoolType::Finger, finger, 1);
    Node* taken = manager.GetNode(PoolType::Finger, &canvas);
    ASSERT_NE(taken, nullptr);
    EXPECT_NE(taken->Find("Hand"), nullptr);
    // The type is read through the interface from the copy that was handed out, so it has to be
    // present there and not just on the template.
    EXPECT_EQ(taken->GetComponent<IPoolInter>()->GetPoolType(), PoolType::Finger);
    manager.RecycleNode(*taken->GetComponent<Pool>());
    EXPECT_EQ(manager.GetPool(PoolType::Finger)->PoolList.front().Get(), taken);
}

TEST_F(NodePoolManagerTest, NodesWithoutAPoolTypeAndTypesWithoutAPoolAreRefused) {
    engine::LogCapture capture;
    Node& stray = scene.CreateNode("stray", &canvas);
    // Without a pool type there is no pool to send the node to, so it stays under the canvas.
    manager.RecycleNode(stray);
    EXPECT_EQ(stray.Parent(), &canvas);
    EXPECT_EQ(manager.GetNode(PoolType::ShowEffect, &canvas), nullptr);
    EXPECT_EQ(capture.Messages(LogLevel::Error),
              (std::vector<std::string>{"[BufferPool.NodePoolManager]:节点上没有绑定 IPoolInter组件 name:stray",
                                        "[BufferPool.NodePoolManager]:no pool of type ShowEffect was added"}));
}

}  // namespace
}  // namespace ringmerge::BufferPool
