/*
 * Drives a pool of node copies through takes and returns on a live scene and checks which node
 * comes out, where it hangs and in what order. A take moves a node from PoolList to GetList, puts
 * it under the given parent and switches it on; a return sends it to the back of PoolList, under
 * the pool's own node and switched off. The namespace-level lists hooks, hookKinds and updates
 * gather what the copied components hear, so they have to be emptied before a test relies on them.
 */
#include "game/pool/BasePoolComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/scene/Copyable.h"
#include "engine/scene/Scene.h"
#include "game/pool/BaseConfigDataPool.h"
#include "game/pool/BasePool.h"

namespace ringmerge::BufferPool {
namespace {

using engine::LogLevel;
using engine::Node;
using NodeList = std::vector<Node*>;

NodeList hooks;  // "+" a taken node, "-" a returned one, in order
// Grows in step with hooks: entry i tells whether hooks[i] was taken or returned.
std::vector<std::string> hookKinds;

// The template's own pool hooks, which the pool calls instead of adding a BasePool.
class Unit : public engine::Component, public IPool {
public:
    ENGINE_COPYABLE(Unit)
    void ReuseNode() override { Hear("+"); }
    void RecycleNode() override { Hear("-"); }

private:
    void Hear(const std::string& kind) {
        hooks.push_back(&GetNode());
        hookKinds.push_back(kind);
    }
};

// Turns PoolList or GetList into raw pointers, so that one comparison checks both the identity and
// the order of the nodes.
template <typename List>
NodeList Nodes(const List& list) {
    NodeList nodes;
    for (const engine::Ref<Node>& entry : list)
        nodes.push_back(entry.Get());
    return nodes;
}

// A pool of two prepared copies of "Unit", a template that lives in the scene with a scale of its own.
class BasePoolComponentTest : public ::testing::Test {
protected:
    // The hook lists outlive a test, so they are cleared here. The template gets its component and
    // scale before a pool is made, because the prepared copies are taken from it as it stands
    // then. Its scale differs from the field's, so the two cannot be confused.
    void SetUp() override {
        hooks.clear();
        hookKinds.clear();
        unit.AddComponent<Unit>();
        unit.SetLocalScale({2, 2, 2});
        field.SetLocalScale({3, 3, 3});
    }
    BasePoolComponent& MakePool() { return BasePoolComponent::Init(&unit, nullptr, nullptr, 2); }

    // Declared first because members are initialised in this order and both references below are
    // made from the scene.
    engine::Scene scene;
    Node& unit = scene.CreateNode("Unit", &scene.CreateNode("Templates"));
    Node& field = scene.CreateNode("Field");
};

TEST_F(BasePoolComponentTest, APoolOfTwoHandsOutThreeByCopyingOneAndKeepsAllThreeWhenTheyReturn) {
    BasePoolComponent& pool = MakePool();
    Node& poolNode = pool.GetNode();
    EXPECT_EQ(poolNode.Name(), "BasePool_Unit");
    ASSERT_NE(poolNode.Parent(), nullptr);
    EXPECT_EQ(poolNode.Parent()->Name(), "OtherPool");
    EXPECT_FALSE(unit.ActiveSelf());
    // Noted before the first take, since taking empties PoolList.
    const NodeList prepared = Nodes(pool.PoolList);
    ASSERT_EQ(prepared.size(), 2u);
    for (Node* node : prepared) {
        EXPECT_EQ(node->Parent(), &poolNode);
        EXPECT_FALSE(node->ActiveSelf());
    }

    // A braced list is evaluated left to right, so out[0] is the first node taken. The third take
    // finds nothing idle and has to copy the template.
    const NodeList out{pool.GetNode(&field), pool.GetNode(&field), pool.GetNode(&field)};
    EXPECT_EQ(out[0], prepared[0]);
    EXPECT_EQ(out[1], prepared[1]);
    EXPECT_EQ(Nodes(pool.GetList), out);
    EXPECT_TRUE(pool.PoolList.empty());
    EXPECT_EQ(poolNode.ChildCount(), 0u);
    for (Node* node : out) {
        EXPECT_EQ(node->Parent(), &field);
        EXPECT_TRUE(node->ActiveInHierarchy());
        EXPECT_EQ(node->Components().size(), 1u);  // its own IPool, no BasePool added
    }

    for (Node* node : out)
        pool.RecycleNode(*node);
    // The count of two given at Init is no upper limit: the extra copy stays in the pool as well.
    EXPECT_EQ(Nodes(pool.PoolList), out);
    EXPECT_TRUE(pool.GetList.empty());
    EXPECT_EQ(poolNode.ChildCount(), 3u);
    EXPECT_EQ(field.ChildCount(), 0u);
    EXPECT_EQ(hooks, (NodeList{out[0], out[1], out[2], out[0], out[1], out[2]}));
    EXPECT_EQ(hookKinds, (std::vector<std::string>{"+", "+", "+", "-", "-", "-"}));
}

TEST_F(BasePoolComponentTest, TheFirstNodeReturnedIsTheFirstHandedOutAgain) {
    BasePoolComponent& pool = MakePool();
    Node* a = pool.GetNode(&field);
    Node* b = pool.GetNode(&field);
    // Returned in the opposite order to the takes, so a pool that reused the latest return would
    // hand out a first and fail.
    pool.RecycleNode(*b);
    pool.RecycleNode(*a);
    EXPECT_EQ(pool.GetNode(&field), b);
    EXPECT_EQ(pool.GetNode(&field), a);
}

TEST_F(BasePoolComponentTest, RoundsOfTakingAndReturningGoThroughTheIdleNodesOldestFirst) {
    BasePoolComponent& pool = BasePoolComponent::Init(&unit, nullptr, nullptr, 5);
    const NodeList prepared = Nodes(pool.PoolList);
    ASSERT_EQ(prepared.size(), 5u);
    // With one node out at a time the five take turns. The last round is 22, and 22 % 5 = 2, so
    // prepared[2] ends at the back and prepared[3] at the front.
    for (size_t round = 0; round < 23; ++round) {
        Node* node = pool.GetNode(&field);
        ASSERT_EQ(node, prepared[round % 5]) << round;
        pool.RecycleNode(*node);
    }
    EXPECT_EQ(Nodes(pool.PoolList), (NodeList{prepared[3], prepared[4], prepared[0], prepared[1], prepared[2]}));
    // Two held out while the rest keep turning: the held ones come back behind the others.
    Node* held[] = {pool.GetNode(&field), pool.GetNode(&field)};
    // The held nodes are prepared[3] and prepared[4], leaving 0, 1, 2 to turn. Seven rounds shift
    // those three by 7 % 3 = 1, giving 1, 2, 0; then 4 and 3 are returned behind them.
    for (int round = 0; round < 7; ++round)
        pool.RecycleNode(*pool.GetNode(&field));
    pool.RecycleNode(*held[1]);
    pool.RecycleNode(*held[0]);
    EXPECT_EQ(Nodes(pool.PoolList), (NodeList{prepared[1], prepared[2], prepared[0], prepared[4], prepared[3]}));
}

TEST_F(BasePoolComponentTest, RecycleAllNodeReturnsTheLastHandedOutFirst) {
    BasePoolComponent& pool = MakePool();
    const NodeList out{pool.GetNode(&field), pool.GetNode(nullptr), pool.GetNode(&field)};
    // Drops the three takes, so that only the returns made by RecycleAllNode are compared.
    hooks.clear();
    pool.RecycleAllNode();
    const NodeList reversed{out[2], out[1], out[0]};
    EXPECT_EQ(hooks, reversed);
    EXPECT_EQ(Nodes(pool.PoolList), reversed);
    EXPECT_TRUE(pool.GetList.empty());
}

TEST_F(BasePoolComponentTest, AHandedOutNodeHasTheTemplatesScaleWhateverItWasGiven) {
    BasePoolComponent& pool = MakePool();
    scene.Tick(0.02f);
    Node* node = pool.GetNode(&field);
    EXPECT_EQ(node->LocalScale(), (engine::Vector3{2, 2, 2}));
    node->SetLocalScale({5, 5, 5});
    pool.RecycleNode(*node);
    // The returned node queues behind the other prepared copy, so that one is taken first to bring
    // the rescaled node to the front.
    pool.GetNode(nullptr);
    EXPECT_EQ(pool.GetNode(&field), node);
    EXPECT_EQ(node->LocalScale(), (engine::Vector3{2, 2, 2}));
}

TEST_F(BasePoolComponentTest, ASecondReturnIsRefusedAndAForeignNodeIsAdopted) {
    engine::LogCapture capture;
    BasePoolComponent& pool = MakePool();
    Node* node = pool.GetNode(&field);
    pool.RecycleNode(*node);
    pool.RecycleNode(*node);
    EXPECT_EQ(
        capture.Messages(LogLevel::Warning),
        std::vector<std::string>{"[BufferPool.BasePoolComponent]:此节点已经在缓存池中 不需要重新缓存 BasePool_Unit"});
    // The unused prepared copy and the node returned once; a second entry for the same node would
    // make three and could hand it out twice.
    EXPECT_EQ(pool.PoolList.size(), 2u);

    Node& stray = scene.CreateNode("stray", &field);
    // The error does not stop the return: the stray is moved, switched off and queued like the
    // rest. It carries no IPool of its own, so it is given a BasePool.
    pool.RecycleNode(stray);
    EXPECT_EQ(capture.Messages(LogLevel::Error),
              std::vector<std::string>{"[BufferPool.BasePoolComponent]:此节点不属于此缓存池 BasePool_Unit"});
    EXPECT_EQ(stray.Parent(), &pool.GetNode());
    EXPECT_FALSE(stray.ActiveSelf());
    EXPECT_NE(stray.GetComponent<BasePool>(), nullptr);
    EXPECT_EQ(pool.PoolList.back().Get(), &stray);
}

TEST_F(BasePoolComponentTest, APoolWithoutATemplateComplainsAtEveryTakeAndReturnAndDoesNothing) {
    engine::LogCapture capture;
    // The capture is already open here, so whatever Init logs counts towards the four messages
    // expected at the end.
    BasePoolComponent& pool = BasePoolComponent::Init(nullptr, nullptr, &field, 2);
    EXPECT_EQ(pool.GetNode().Name(), "BasePool_");
    EXPECT_EQ(pool.GetNode().Parent(), &field);
    Node& loose = scene.CreateNode("loose");
    EXPECT_EQ(pool.GetNode(&field), nullptr);
    pool.RecycleNode(loose);
    pool.RecycleAllNode();
    // Unlike a stray given to a working pool, this node is left where it was.
    EXPECT_EQ(loose.Parent(), nullptr);
    EXPECT_TRUE(pool.PoolList.empty());
    EXPECT_EQ(capture.Messages(LogLevel::Error),
              std::vector<std::string>(4, "[BufferPool.BasePoolComponent]:拷贝对象为空"));
}

struct Row {
    int key = 0;
};

// Notes the value of data on entry to Init, which shows whether InitInfo stored it before passing
// on the row. The starting -1 would remain if Init did not run.
class Material : public BaseConfigDataPool<Row, int> {
public:
    ENGINE_COPYABLE(Material)
    void Init(const Row* row) override {
        dataWhenInit = data;
        BaseConfigDataPool::Init(row);
    }
    void ReuseNode() override { ++reuses; }
    int dataWhenInit = -1;
    int reuses = 0;
};

TEST_F(BasePoolComponentTest, TypedTakesReachTheNodesComponentAndTableNodesGetTheirDataBeforeTheirRow) {
    Node& drop = scene.CreateNode("Drop", &field);
    drop.AddComponent<Material>();
    BasePoolComponent& pool = BasePoolComponent::Init(&drop, nullptr, nullptr, 1);
    Material* material = pool.GetNode<Material>(&field);
    ASSERT_NE(material, nullptr);
    // Preparing the copy does not count as a reuse; only the take does.
    EXPECT_EQ(material->reuses, 1);
    const Row row{7};
    material->InitInfo(&row, 30);
    EXPECT_EQ(material->dataWhenInit, 30);
    EXPECT_EQ(material->ConfigInfo(), &row);
}

// Every Update of a frame, by node name; the pool's nodes are named by the order they were taken in.
std::vector<std::string> updates;

class Ticker : public engine::Component {
public:
    ENGINE_COPYABLE(Ticker)
    void Update() override { updates.push_back(GetNode().Name()); }
};

// Nodes set aside are copied as they are taken, yet keep the update order they would have had if prepared with the
// pool: before everything made after the pool, in the order taken, the prepared-first taken before those that came
// back.
TEST(BasePoolPrepareTest, NodesSetAsideRunInTheOrderOfPreparedOnes) {
    for (const Prepare prepare : {Prepare::Now, Prepare::OnFirstTake}) {
        SCOPED_TRACE(prepare == Prepare::Now ? "now" : "on first take");
        updates.clear();
        engine::Scene scene;
        Node& ticking = scene.CreateNode("Ticking", &scene.CreateNode("Templates"));
        ticking.AddComponent<Ticker>();
        Node& field = scene.CreateNode("Field");
        BasePoolComponent& pool = BasePoolComponent::Init(&ticking, &field, nullptr, 3, prepare);
        EXPECT_EQ(pool.IdleCount(), 3u);
        // Nodes set aside count as idle although PoolList does not hold them yet.
        EXPECT_EQ(pool.PoolList.size(), prepare == Prepare::Now ? 3u : 0u);
        // Made after the pool but before the takes, so copies made on first take would update
        // behind it if creation time alone set the order.
        scene.CreateNode("Later", &field).AddComponent<Ticker>();

        Node* first = pool.GetNode(nullptr);
        Node* second = pool.GetNode(nullptr);
        pool.RecycleNode(*first);  // behind the third, which is still idle
        Node* third = pool.GetNode(nullptr);
        Node* again = pool.GetNode(nullptr);
        EXPECT_EQ(again, first);
        EXPECT_EQ(pool.IdleCount(), 0u);
        second->SetName("b");
        third->SetName("c");
        again->SetName("a");
        scene.Tick(0.02f);
        // The first node was also taken last, yet it still updates first: coming back to the pool
        // does not cost it its place.
        EXPECT_EQ(updates, (std::vector<std::string>{"a", "b", "c", "Later"}));
    }
}

}  // namespace
}  // namespace ringmerge::BufferPool
