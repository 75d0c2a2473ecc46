// Row and pool lookups of the pool tables: first row of a key wins, joined key lists, pool sizes by row, taking and
// returning nodes, and showing effects().
#include "game/config/BasePoolConfigurationTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfigFixture.h"
#include "engine/render/Drawn.h"
#include "game/config/EffectConfig.h"
#include "game/world/PoolTables.h"

namespace ringmerge::test {
namespace {

using engine::LogLevel;
using engine::Vector3;

// Takes the item and effect tables of the test assets from key lookup through pool creation to
// nodes in use. The base fixture loads the tables, and SetUp stops a test if either is absent, so
// items() and effects() may dereference what they get. InitPool fills poolDict, from which GetNode
// and ShowEffect draw, so it has to come before them. A node then moves from its pool's PoolList
// to GetList when taken, and back when recycled.
class PoolTableTest : public ConfigFixture {
protected:
    void SetUp() override {
        // Must run first, as it loads the tables asked for below.
        ConfigFixture::SetUp();
        ASSERT_NE(config.GetConfig<ItemConfig>(), nullptr);
        ASSERT_NE(config.GetConfig<EffectConfig>(), nullptr);
    }

    ItemConfig& items() { return *config.GetConfig<ItemConfig>(); }
    EffectConfig& effects() { return *config.GetConfig<EffectConfig>(); }
    // Can be built from scene because the base class's members are constructed before this one.
    engine::Node& field = scene.CreateNode("Field");
};

TEST_F(PoolTableTest, TheFirstRowOfAKeyWinsForIntAndPoolKeys) {
    ASSERT_NE(items().GetConfigInfoByKey(1), nullptr);
    // Two rows carry key 1; attack 2 is the first one's. The int and the string form must reach
    // the same row.
    EXPECT_EQ(items().GetConfigInfoByKey(1)->Attack, 2.0f);
    EXPECT_EQ(items().GetConfigInfoByKey("1")->Attack, 2.0f);
    // A list of one joins to plain "7" without a separator, so it finds the same row as the single
    // key.
    EXPECT_EQ(items().GetConfigInfoByKey(std::vector<int>{7})->Attack, 20.0f);
    EXPECT_EQ(JoinKey({2, 5}), "2_5");
    EXPECT_EQ(JoinKey({}), "");

    log.Clear();
    items().InitPool(2);
    ASSERT_EQ(items().poolDict.size(), 2u);  // the second row of key 1 shares the first row's pool
    EXPECT_EQ(items().poolDict.at("1")->copyNode->Name(), "Unit");
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(PoolTableTest, MissingKeysAreLoggedWithTheTableAndAnsweredWithNone) {
    struct Case {
        const ItemConfigInfo* row;
        std::string error;
    };
    log.Clear();
    // The lookups run while this array is being filled, and a braced list is evaluated left to
    // right, so the errors are logged in the order of the cases.
    const Case cases[] = {
        {items().GetConfigInfoByKey(5), "ItemConfig:没有找到此值:5"},
        {items().GetConfigInfoByKey("9"), "ItemConfig:没有找到此值:9"},
        {items().GetConfigInfoByKey(std::vector<int>{2, 5}), "ItemConfig:没有找到此值:2_5"},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(c.row, nullptr) << c.error;
        expected.push_back(c.error);
    }
    // Comparing the full list also proves that each failed lookup logs exactly once. The key list
    // {2, 5} is reported in its joined form, 2_5.
    EXPECT_EQ(log.Messages(LogLevel::Error), expected);
}

TEST_F(PoolTableTest, PoolSizesFollowTheStartUpListAndFiveForTheRowsPastIt) {
    // Four sizes for six rows: A to D take them in row order, while E and F, past the end of the
    // list, get 5 each.
    effects().InitPool(std::vector<int>{150, 50, 50, 1});
    const std::vector<std::pair<std::string, size_t>> sizes = {{"A", 150}, {"B", 50}, {"C", 50},
                                                               {"D", 1},   {"E", 5},  {"F", 5}};
    ASSERT_EQ(effects().poolDict.size(), sizes.size());
    for (const auto& [key, size] : sizes)
        EXPECT_EQ(effects().poolDict.at(key)->PoolList.size(), size) << key;
}

TEST_F(PoolTableTest, NodesAreTakenByKeyHoldingTheirRowAndComeBackToTheirPool) {
    items().InitPool(1);
    BufferPool::BasePoolComponent& pool = *items().poolDict.at("7");
    ItemComponent* unit = items().GetNode(&field, 7);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetNode().Parent(), &field);
    // Compares pointers: the unit refers to the table's own row, not to a copy of it.
    EXPECT_EQ(unit->ConfigInfo(), items().GetConfigInfoByKey(7));
    // The pool was made with one node and that one is out, so this second take makes it grow.
    ItemComponent* listed = items().GetNode(&field, std::vector<int>{7});
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(pool.GetList.size(), 2u);

    // No key is passed; the table finds the right pool from the node itself.
    items().RecycleNode(unit->GetNode());
    EXPECT_EQ(pool.GetList.size(), 1u);
    items().RecycleAllNode();
    EXPECT_TRUE(pool.GetList.empty());
    // The extra node is kept, so a pool that started with one now has two idle.
    EXPECT_EQ(pool.PoolList.size(), 2u);
    EXPECT_EQ(field.ChildCount(), 0u);
}

TEST_F(PoolTableTest, TakingAKeyWithoutAPoolIsAnErrorAndGivesNone) {
    log.Clear();
    // Key 7 has a row, so the error comes from the absent pool and not from the row lookup.
    EXPECT_EQ(items().GetNode(&field, 7), nullptr);  // no pools made yet
    items().InitPool(1);
    EXPECT_EQ(items().GetNode(&field, "3"), nullptr);
    EXPECT_EQ(log.Messages(LogLevel::Error), (std::vector<std::string>{"not find key:7 Pool", "not find key:3 Pool"}));
}

TEST_F(PoolTableTest, AnEffectShowsAtItsParentAndReturnsWhenItsParticlesStop) {
    // Effects are shown only while such a scope is open; without it each ShowEffect below would
    // return null.
    const engine::Drawn::Scope drawn;
    log.Clear();
    effects().InitPool(1);
    engine::Node& parent = scene.CreateNode("Shooter", &field);
    parent.SetPosition({1, 2, 3});
    parent.SetLocalScale({2, 2, 2});

    BufferPool::EffectConfigPool* bound = effects().ShowEffect(parent, "A", true);
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound->GetNode().Parent(), &parent);
    EXPECT_EQ(bound->GetNode().Position(), (Vector3{1, 2, 3}));
    // A bound effect keeps local scale 1 and gets the shooter's doubled size through its parent.
    EXPECT_EQ(bound->GetNode().LocalScale(), Vector3::One());

    BufferPool::EffectConfigPool* loose = effects().ShowEffect(parent, "B", false);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->GetNode().Parent(), nullptr);
    EXPECT_EQ(loose->GetNode().Position(), (Vector3{1, 2, 3}));
    // With no parent to inherit from, the loose effect takes the shooter's position and its scale
    // of 2 as its own.
    EXPECT_EQ(loose->GetNode().LocalScale(), (Vector3{2, 2, 2}));

    BufferPool::EffectConfigPool* placed =
        effects().ShowEffect(TransformInfoStr({4, 5, 6}, {0, 90, 0}, {3, 3, 3}), "C");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetNode().Position(), (Vector3{4, 5, 6}));
    EXPECT_EQ(placed->GetNode().LocalScale(), (Vector3{3, 3, 3}));
    EXPECT_NEAR(placed->GetNode().EulerAngles().y, 90.0f, 1e-3f);

    // At 0.3 s the 0.5 s emitters are still running, so the effect must stay active; the second
    // tick brings the total to 0.6 s.
    scene.Tick(0.3f);
    EXPECT_TRUE(bound->GetNode().ActiveSelf());
    scene.Tick(0.3f);  // the emitters' 0.5 s have passed
    for (const char* key : {"A", "B", "C"}) {
        EXPECT_TRUE(effects().poolDict.at(key)->GetList.empty()) << key;
        // Exactly the one node each pool began with: the effect came back once and no second node
        // was made.
        EXPECT_EQ(effects().poolDict.at(key)->PoolList.size(), 1u) << key;
    }
    // The pointer is still good after the return, because the pool keeps the node and only
    // deactivates it.
    EXPECT_FALSE(bound->GetNode().ActiveSelf());
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(PoolTableTest, WhileNothingDrawsParticlesNoEffectIsTakenFromItsPool) {
    log.Clear();
    effects().InitPool(1);
    engine::Node& parent = scene.CreateNode("Shooter", &field);
    EXPECT_EQ(effects().ShowEffect(parent, "A", true), nullptr);
    EXPECT_EQ(effects().ShowEffect(TransformInfoStr({4, 5, 6}, {0, 90, 0}, {3, 3, 3}), "C"), nullptr);
    EXPECT_EQ(parent.ChildCount(), 0u);
    for (const char* key : {"A", "C"}) {
        EXPECT_TRUE(effects().poolDict.at(key)->GetList.empty()) << key;
        EXPECT_EQ(effects().poolDict.at(key)->IdleCount(), 1u) << key;
    }
    // Unlike a key without a pool, an effect that nobody would see is refused without an error.
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
    // The call that gave null above now succeeds, so the open scope was the only thing lacking,
    // not the key or the pool.
    const engine::Drawn::Scope drawn;
    EXPECT_NE(effects().ShowEffect(parent, "A", true), nullptr);
}

}  // namespace
}  // namespace ringmerge::test
