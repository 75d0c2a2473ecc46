/*
 * Tests the merge board: its prices and stats, the merging and capacity rules, purchases with gold
 * or an advert, and what survives a restart. Tests set counters and gold directly on the models,
 * then read results through queries or act in one of two ways. Calls on Rules() apply a board rule
 * without payment, while the Command_ types go through the purchase, which checks the rule, takes
 * the price and then changes the board. Each test starts from the fresh board of the fixture,
 * where the three price counters are 1 and the capacity level is 0.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/services/AdvertService.h"
#include "game/economy/BuffSystem.h"
#include "game/economy/GoldModule.h"
#include "game/types/PrizeStruct.h"
#include "game/world/BoardCommands.h"
#include "game/world/BoardQueries.h"
#include "game/world/CompoundModule.h"
#include "game/world/CompoundSystem.h"
#include "support/GameFixture.h"

namespace ringmerge {
namespace {

class BoardTest : public test::GameFixture {
protected:
    // The advert service is shared by the whole process, so the one-second delay set by the advert
    // test would otherwise carry over into later tests.
    void TearDown() override {
        engine::AdvertService::Shared().Configure(engine::AdvertMode::AlwaysReady);
        GameFixture::TearDown();
    }
    // Looked up on each call and not stored, so it still finds the right model after Restart().
    CompoundModule& Board() { return Model<CompoundModule>(); }
    CompoundSystem& Rules() { return System<CompoundSystem>(); }
    // Clears all eight levels first, so levels that are not listed end up empty, including the
    // unit a fresh board starts with.
    void SetCounts(std::initializer_list<std::pair<int, int>> counts) {
        for (int level = 1; level <= 8; ++level)
            Board().Item(level).SetValue(0);
        for (auto [level, count] : counts)
            Board().Item(level).SetValue(count);
    }
    // Index i of the result holds level i + 1.
    std::vector<int> Counts() {
        std::vector<int> out;
        for (int level = 1; level <= 8; ++level)
            out.push_back(Board().Item(level).Value());
        return out;
    }
    void SetGold(double gold) { Model<PlayerInfo::GoldModule>().Gold.SetValue(gold); }
    double Gold() { return Model<PlayerInfo::GoldModule>().Gold.Value(); }
};

TEST_F(BoardTest, AFreshBoardHasOneUnitAndItsStartingPrices) {
    EXPECT_EQ(Board().ItemCount(), 1);
    EXPECT_EQ(Rules().GetItemMaxCount(), 9);
    // -1 means that no level can be merged; a merge takes three units of one level.
    EXPECT_EQ(Rules().CompoundItemID(), -1);
    EXPECT_EQ(Game().SendQueryFromPool<Query_GeneraItemCost>(), 40.0);
    EXPECT_EQ(Game().SendQueryFromPool<Query_CompoundCost>(), 126.0);
    EXPECT_EQ(Game().SendQueryFromPool<Query_IncomeCost>(), 57.5);
    EXPECT_EQ(Game().SendQueryFromPool<Query_AddCapacityCost>(), 1000.0);
    EXPECT_EQ(Game().SendQueryFromPool<Query_IncomeRatio>(), 1.0f);
    EXPECT_EQ(Game().SendQueryFromPool<Query_GoldRatio>(), 1.0f);
    EXPECT_EQ(Game().SendQueryFromPool<Query_CapacityMaxValue>(), 50);
    EXPECT_EQ(Game().SendQueryFromPool<Query_ProduceHpValue>(), 12.0f);
    EXPECT_EQ(Game().SendQueryFromPool<Query_AttackInterval>(), 1.0f);
    EXPECT_EQ(Game().SendQueryFromPool<Query_MoveSpeed>(), 10.0f);
}

TEST_F(BoardTest, PricesFollowTheirCounters) {
    struct Case {
        // A pointer to member lets one table drive different counters.
        BindableProperty<int> CompoundModule::*counter;
        int value;
        double (*price)(App&);
        double expected;
    };
    // The lambdas capture nothing, so they convert to the plain function pointers that Case holds.
    auto item = [](App& a) { return a.SendQueryFromPool<Query_GeneraItemCost>(); };
    auto merge = [](App& a) { return a.SendQueryFromPool<Query_CompoundCost>(); };
    auto income = [](App& a) { return a.SendQueryFromPool<Query_IncomeCost>(); };
    // With n as the counter, the listed prices fit simple formulas. Items: 20n + 20 + 3k^2 with k
    // = n / 4 in whole numbers, so 8 gives 180 + 12 = 192. Merges: n^2 + 75n + 50, so 10 gives
    // 900. Income: 17.5n^2 + 20n + 20, so 3 gives 157.5 + 80 = 237.5.
    const Case cases[] = {
        {&CompoundModule::GeneratorCountData, 1, item, 40},   {&CompoundModule::GeneratorCountData, 2, item, 60},
        {&CompoundModule::GeneratorCountData, 3, item, 80},   {&CompoundModule::GeneratorCountData, 4, item, 103},
        {&CompoundModule::GeneratorCountData, 5, item, 123},  {&CompoundModule::GeneratorCountData, 8, item, 192},
        {&CompoundModule::GeneratorCountData, 10, item, 232}, {&CompoundModule::CompoundCountData, 1, merge, 126},
        {&CompoundModule::CompoundCountData, 2, merge, 204},  {&CompoundModule::CompoundCountData, 3, merge, 284},
        {&CompoundModule::CompoundCountData, 10, merge, 900}, {&CompoundModule::IncomeCountData, 1, income, 57.5},
        {&CompoundModule::IncomeCountData, 2, income, 130},   {&CompoundModule::IncomeCountData, 3, income, 237.5},
        {&CompoundModule::IncomeCountData, 10, income, 1970},
    };
    for (const Case& c : cases) {
        (Board().*c.counter).SetValue(c.value);
        EXPECT_EQ(c.price(Game()), c.expected) << c.value;
    }
    // At the counters' extremes the integer parts cannot overflow (the sanitizers would stop here).
    for (const Case& c : {cases[0], cases[7], cases[11]}) {
        (Board().*c.counter).SetValue(std::numeric_limits<int>::max());
        // Rows 0, 7 and 11 are the first item, merge and income rows; inserting a row above them
        // moves these indexes.
        EXPECT_GT(c.price(Game()), 1e17);
    }
}

TEST_F(BoardTest, StatsFollowCapacityIncomeAndBuffs) {
    for (int level = 0; level <= 9; ++level) {
        Board().CurrentCapacityData.SetValue(level);
        // Compared exactly, so the expected value is written in float arithmetic throughout; the
        // same sum in double could differ in the last bits.
        EXPECT_EQ(Game().SendQueryFromPool<Query_AttackInterval>(), 1.0f - 0.025f * static_cast<float>(level));
        EXPECT_EQ(Game().SendQueryFromPool<Query_MoveSpeed>(), (1.0f + 0.025f * static_cast<float>(level)) * 10.0f);
    }
    Game().SendParameterCommand<Buff::AddBuffTimeCommand>(Buff::AddBuffStruct{Buff::BuffType::Speed, 60.0f}, true);
    // The loop left the capacity level at 9, and the speed buff adds its 0.25 to the level's share
    // instead of multiplying: 1 - 0.225 - 0.25 = 0.525, and (1 + 0.225 + 0.25) * 10 = 14.75.
    EXPECT_FLOAT_EQ(Game().SendQueryFromPool<Query_AttackInterval>(), 0.525f);
    EXPECT_FLOAT_EQ(Game().SendQueryFromPool<Query_MoveSpeed>(), 14.75f);
    EXPECT_EQ(Game().SendQueryFromPool<Query_CapacityMaxValue>(), 600);
    // Nine places at the start and two for each capacity level: 9 + 2 * 9 = 27.
    EXPECT_EQ(Rules().GetItemMaxCount(), 27);

    Board().IncomeCountData.SetValue(11);
    EXPECT_FLOAT_EQ(Game().SendQueryFromPool<Query_GoldRatio>(), 2.0f);
    Game().SendParameterCommand<Buff::AddBuffTimeCommand>(Buff::AddBuffStruct{Buff::BuffType::Boost, 60.0f}, true);
    // Boost multiplies the income ratio: 2 * (1 + 1) = 4, where adding would give 3.
    EXPECT_FLOAT_EQ(Game().SendQueryFromPool<Query_GoldRatio>(), 4.0f);

    for (auto [level, hp] : {std::pair{7, 75600.0f}, {8, 26400.0f}, {9, 924000.0f}}) {
        Board().ExpandLevelData.SetValue(level);
        EXPECT_EQ(Game().SendQueryFromPool<Query_ProduceHpValue>(), hp);
    }
    EXPECT_EQ(Game().SendQueryFromPool<Query_ExpandNeedCount>(9), 6000);
}

TEST_F(BoardTest, AnIndexOutsideATableIsLoggedAndClamped) {
    engine::LogCapture capture;
    // The last valid index is 9, so 12 returns the same entry as 9 does. The whole message list is
    // compared below, which also proves that the error is logged once.
    EXPECT_EQ(Game().SendQueryFromPool<Query_ExpandNeedCount>(12), 6000);
    EXPECT_EQ(capture.Messages(engine::LogLevel::Error),
              std::vector<std::string>{"ExpandNeedList: index 12 is outside 0..9; entry 9 is used"});
}

TEST_F(BoardTest, MergesTakeTheLowestLevelWithThreeAndRaiseTheHighestLevel) {
    std::vector<CompoundStuct> merges;
    std::vector<int> highestAtEvent;
    // The handler reads the highest level while the event is being delivered, which pins down
    // whether the model was updated before or after the event was sent.
    auto handle = Game().RegisterEvent<CompoundStuct>([&](const CompoundStuct& e) {
        merges.push_back(e);
        highestAtEvent.push_back(Board().MaxCompoundID.Value());
    });
    Board().MaxCompoundID.SetValue(3);
    SetCounts({{1, 2}, {2, 3}, {3, 5}});
    // Level 1 has only two units, so level 2 goes first: its three units become one of level 3,
    // which grows from 5 to 6. The next call takes three of those six and makes one of level 4.
    Rules().Compound();
    EXPECT_EQ(Counts(), (std::vector<int>{2, 0, 6, 0, 0, 0, 0, 0}));
    Rules().Compound();
    EXPECT_EQ(Counts(), (std::vector<int>{2, 0, 3, 1, 0, 0, 0, 0}));
    // Merging 2 into 3 leaves the highest level 3; merging 3 into 4 raises it before the event goes out.
    EXPECT_EQ(highestAtEvent, (std::vector<int>{3, 4}));
    ASSERT_EQ(merges.size(), 2u);
    EXPECT_EQ(merges[0].beCompoundID, 2);
    EXPECT_EQ(merges[1].compoundID, 4);
    // The counter starts at 1 and two merges were made.
    EXPECT_EQ(Board().CompoundCountData.Value(), 3);

    // Level 8 is the top and has nothing to merge into, so even five units there do not count, and
    // level 7 is one short. The command then takes no gold and shows no message.
    SetCounts({{7, 2}, {8, 5}});
    EXPECT_EQ(Rules().CompoundItemID(), -1);
    SetGold(1e9);
    Game().SendCommand<Command_MergeItem>();
    EXPECT_EQ(Gold(), 1e9);
    EXPECT_TRUE(messages.empty());
    // The handler holds references to local vectors, so it has to go before they do.
    handle.UnRegister();
}

TEST_F(BoardTest, AFullBoardBuysNothingUntilCapacityGrows) {
    SetCounts({{1, 9}});
    SetGold(1e6);
    Game().SendCommand<Command_AddItem>();
    EXPECT_EQ(Board().ItemCount(), 9);
    // A granted unit needs a free place just like a bought one; false reports that there was none.
    EXPECT_FALSE(Rules().AddMaxItem());
    Rules().CapacityUp();
    EXPECT_EQ(Rules().GetItemMaxCount(), 11);
    EXPECT_TRUE(Rules().AddMaxItem());
    EXPECT_EQ(Board().GeneratorCountData.Value(), 1);  // a granted unit does not raise the price

    // All three values are at their upper limit here, so neither the free rules nor the paid
    // command may move them. The gold check at the end covers this command and the refused
    // purchase above.
    Board().CurrentCapacityData.SetValue(9);
    Board().ExpandLevelData.SetValue(9);
    Board().CurrentBuildCountData.SetValue(7);
    Rules().CapacityUp();
    Rules().SizeUp();
    Game().SendCommand<Command_CapacityUp>();
    EXPECT_EQ(Board().CurrentCapacityData.Value(), 9);
    EXPECT_EQ(Board().ExpandLevelData.Value(), 9);
    EXPECT_EQ(Board().CurrentBuildCountData.Value(), 7);
    EXPECT_EQ(Gold(), 1e6);
}

// Listeners rely on this order: whoever hears of the new unit already sees the reduced gold, 100 -
// 40 = 60. A board change sent before the payment would show them the old amount.
TEST_F(BoardTest, APurchasePaysFirstThenChangesTheBoard) {
    SetGold(100);
    std::vector<std::string> order;
    auto gold = Model<PlayerInfo::GoldModule>().Gold.Register([&](double) { order.push_back("gold"); });
    auto paid = Game().RegisterEvent<PrizeStruct>([&](const PrizeStruct&) { order.push_back("prize"); });
    auto added = Game().RegisterEvent<AddItemStuct>([&](const AddItemStuct& e) {
        order.push_back("add " + std::to_string(e.addItemID));
        EXPECT_EQ(Gold(), 60.0);
    });
    Game().SendCommand<Command_AddItem>();
    EXPECT_EQ(order, (std::vector<std::string>{"gold", "prize", "add 1"}));
    EXPECT_EQ(Board().Item(1).Value(), 2);
    EXPECT_EQ(Board().GeneratorCountData.Value(), 2);
    gold.UnRegister();
    paid.UnRegister();
    added.UnRegister();
}

// Each purchase takes exactly its own price, the one its query gives before the purchase, and changes its counter.
TEST_F(BoardTest, EachPurchaseChargesItsOwnPrice) {
    struct Case {
        const char* name;
        void (*buy)(App&);
        double (*price)(App&);
        BindableProperty<int> CompoundModule::*counter;
        int after;
    };
    const Case cases[] = {
        {"add", [](App& a) { a.SendCommand<Command_AddItem>(); },
         [](App& a) { return a.SendQueryFromPool<Query_GeneraItemCost>(); }, &CompoundModule::GeneratorCountData, 2},
        {"merge", [](App& a) { a.SendCommand<Command_MergeItem>(); },
         [](App& a) { return a.SendQueryFromPool<Query_CompoundCost>(); }, &CompoundModule::CompoundCountData, 2},
        {"income", [](App& a) { a.SendCommand<Command_IncomeUp>(); },
         [](App& a) { return a.SendQueryFromPool<Query_IncomeCost>(); }, &CompoundModule::IncomeCountData, 2},
        {"capacity", [](App& a) { a.SendCommand<Command_CapacityUp>(); },
         [](App& a) { return a.SendQueryFromPool<Query_AddCapacityCost>(); }, &CompoundModule::CurrentCapacityData, 1},
    };
    for (const Case& c : cases) {
        // Set again for each case: three units of level 1 make the merge possible and leave room
        // on the board for the added unit.
        SetCounts({{1, 3}});
        // Read before buying, because the purchase raises the counter and with it the price.
        const double price = c.price(Game());
        ASSERT_GT(price, 0.0) << c.name;
        SetGold(1e6);
        c.buy(Game());
        EXPECT_EQ(Gold(), 1e6 - price) << c.name;
        EXPECT_EQ((Board().*c.counter).Value(), c.after) << c.name;
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(BoardTest, ShortOfGoldTheRuleWaitsForTheAdvertAndThenRunsFree) {
    // The advert takes one second, so the test can look at the board while it is still playing.
    engine::AdvertService::Shared().Configure(engine::AdvertMode::AlwaysReady, 1.0f);
    SetGold(10);
    Game().SendCommand<Command_IncomeUp>();
    EXPECT_EQ(messages, std::vector<std::string>{"Not much cash"});
    EXPECT_EQ(Board().IncomeCountData.Value(), 1);
    // Half a second in, nothing has been granted yet. The six frames after it bring the total to
    // 1.1 s, past the end of the advert.
    RunFrames(5, 0.1f);
    EXPECT_EQ(Board().IncomeCountData.Value(), 1);
    RunFrames(6, 0.1f);
    EXPECT_EQ(Board().IncomeCountData.Value(), 2);
    // The income price is 57.5 and only 10 was there: the advert replaces the whole price, and the
    // gold on hand is not taken as a part payment.
    EXPECT_EQ(Gold(), 10.0);

    // A purchase whose board filled up while the advert played gets nothing.
    SetCounts({{1, 8}});
    Game().SendCommand<Command_AddItem>();
    // Fills the last place while the advert for the 40-gold unit is running. The rule is checked
    // again when the advert ends; without that the board would hold ten units in nine places.
    SetCounts({{1, 9}});
    RunFrames(11, 0.1f);
    EXPECT_EQ(Board().ItemCount(), 9);
}

TEST_F(BoardTest, TheBoardSurvivesARestart) {
    SetCounts({{1, 2}, {3, 4}});
    Board().MaxCompoundID.SetValue(3);
    Board().CurrentLoadMaterialCountData.SetValue(12);
    Board().IsBuilded.SetValue(true);
    // Nothing is saved explicitly, so the values set above must have been stored by the time the
    // game restarts.
    Restart();
    EXPECT_EQ(Counts(), (std::vector<int>{2, 0, 4, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Board().MaxCompoundID.Value(), 3);
    // The loaded material is deliberately expected to be gone: 12 before the restart, 0 after it,
    // while the built flag stays.
    EXPECT_EQ(Board().CurrentLoadMaterialCountData.Value(), 0);
    EXPECT_TRUE(Board().IsBuilded.Value());
}

}  // namespace
}  // namespace ringmerge
