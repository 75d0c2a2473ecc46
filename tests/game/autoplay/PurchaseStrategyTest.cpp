// The built-in player's choice of purchase: the flow strategy weighs each offer's gain in gold per second against its
// price and the wait to afford it, buys meanwhile what repays before that wait is over and keeps a slot for the
// rewards' units; the order strategy keeps its habit; neither asks a price the rules do not have.
#include "game/autoplay/PurchaseStrategy.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/log/LogCapture.h"
#include "game/economy/GoldModule.h"
#include "game/world/CompoundModule.h"
#include "support/GameFixture.h"

namespace ringmerge::test {
namespace {

class PurchaseStrategyTest : public GameFixture {
protected:
    // Late in a game: three level-8 units and a few lower ones, 1050 units bought (the next costs about 227 k),
    // income level 91 (its next level costs about 147 k), the top capacity level, and 300 k gold.
    void SetUpLateBoard() {
        CompoundModule& board = Model<CompoundModule>();
        for (const auto& [level, count] : {std::pair{8, 3}, {7, 1}, {6, 1}, {4, 1}, {2, 2}, {1, 2}})
            board.Item(level).SetValue(count);
        board.MaxCompoundID.SetValue(8);
        board.GeneratorCountData.SetValue(1050);
        board.IncomeCountData.SetValue(91);
        board.CurrentCapacityData.SetValue(9);
        Model<PlayerInfo::GoldModule>().Gold.SetValue(300000.0);
    }
};

TEST_F(PurchaseStrategyTest, FlowTakesTheIncomeLevelOverAFarDearerUnitWhereOrderTakesTheUnit) {
    SetUpLateBoard();
    const engine::LogCapture log;
    const Shop shop = Shop::Read(Game(), {});
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty()) << log.Messages(engine::LogLevel::Error).front();
    EXPECT_FALSE(shop[Purchase::Capacity].open) << "the top capacity level has no price";
    EXPECT_FALSE(shop[Purchase::Merge].open);
    EXPECT_NEAR(shop[Purchase::Unit].price, 226952.0, 0.5);
    EXPECT_NEAR(shop[Purchase::Income].price, 146757.5, 0.5);
    EXPECT_GT(shop[Purchase::Income].gain, 50.0 * shop[Purchase::Unit].gain);
    EXPECT_EQ(ChooseByFlow(shop), Purchase::Income);
    EXPECT_EQ(ChooseInOrder(shop), Purchase::Unit);
}

// Each purchase's gain is the rise of the board's gold per second: its attacks over the fire interval, times the
// income level's gold ratio.
TEST_F(PurchaseStrategyTest, GainsFollowTheGoldFlowOfTheBoardEachPurchaseLeaves) {
    CompoundModule& board = Model<CompoundModule>();
    board.Item(1).SetValue(9);  // a full board at capacity level 0
    const Shop shop = Shop::Read(Game(), {});
    // 9 units of attack 2 firing once a second: 18 gold per second at income ratio 1.
    EXPECT_NEAR(shop.income, 18.0, 1e-5);
    EXPECT_FALSE(shop[Purchase::Unit].open);
    EXPECT_NEAR(shop[Purchase::Income].gain, 1.8, 1e-5);
    // One capacity level fires every 0.975 s, and two units fill the room it makes.
    EXPECT_NEAR(shop[Purchase::Capacity].gain, 18.0 / 0.975 - 18.0, 1e-4);
    EXPECT_GT(shop[Purchase::Capacity].followGain, 0.0);
    // Three level-1 units (6 attack) become one level-2 unit (6.4), and two units fill the room it makes.
    EXPECT_NEAR(shop[Purchase::Merge].gain, 0.4, 1e-5);
    EXPECT_NEAR(shop[Purchase::Merge].followGain, 4.0, 1e-5);
    EXPECT_DOUBLE_EQ(shop[Purchase::Merge].followPrice, 2.0 * shop[Purchase::Unit].price);
    // With a full load at the station the gold waits on hauling: the load limit's rise, 50 to 70, is what counts.
    const Shop hauling = Shop::Read(Game(), {false, true});
    EXPECT_NEAR(hauling[Purchase::Capacity].gain, 18.0 * (70.0 / 50.0 - 1.0), 1e-4);
}

// A merge whose unit completes three of the next level, and so on, is priced and gained as the whole chain; with
// adverts ready and a high enough top level, one slot is kept for the rewards' units.
TEST_F(PurchaseStrategyTest, AMergeCountsTheChainItCompletesAndASlotIsKeptForRewards) {
    CompoundModule& board = Model<CompoundModule>();
    for (const auto& [level, count] : {std::pair{1, 3}, {2, 2}, {3, 2}, {5, 1}})
        board.Item(level).SetValue(count);
    board.MaxCompoundID.SetValue(Shop::ReserveFromLevel);
    const Shop shop = Shop::Read(Game(), {});
    // 3 x 2 + 2 x 6.4 + 2 x 20.5 become one level-4 unit of 65.6.
    EXPECT_NEAR(shop[Purchase::Merge].gain, 65.6 - 6.0 - 12.8 - 41.0, 1e-4);
    EXPECT_DOUBLE_EQ(shop[Purchase::Merge].followPrice, 2.0 * shop[Purchase::Merge].price);
    EXPECT_EQ(shop.freeSlots, 1);
    EXPECT_EQ(shop.reservedSlots, 0);
    const Shop withAdverts = Shop::Read(Game(), {true, false});
    EXPECT_EQ(withAdverts.reservedSlots, 1);
    EXPECT_TRUE(withAdverts[Purchase::Unit].open) << "the rules still sell the unit";
}

Shop ShopOf(double gold, double income) {
    Shop shop;
    shop.gold = gold;
    shop.income = income;
    shop.freeSlots = 10;
    return shop;
}

void Open(Shop& shop, Purchase which, double price, double gain) {
    shop[which].open = true;
    shop[which].price = price;
    shop[which].gain = gain;
}

TEST(PurchaseStrategyChoiceTest, FlowBuysWhatRepaysSoonestCountingTheWaitAndWhatRepaysMeanwhile) {
    struct Case {
        const char* what;
        Shop shop;
        std::optional<Purchase> flow;
        std::optional<Purchase> order;
    };
    // Income 10 gold per second throughout.
    Shop affordableBest = ShopOf(1000.0, 10.0);
    Open(affordableBest, Purchase::Unit, 100.0, 1.0);     // repays in 100 s
    Open(affordableBest, Purchase::Income, 500.0, 10.0);  // repays in 50 s
    Shop savesUp = ShopOf(100.0, 10.0);
    Open(savesUp, Purchase::Unit, 100.0, 0.1);         // repays in 1000 s
    Open(savesUp, Purchase::Income, 500.0, 10.0);      // 40 s of saving, then 50 s
    Shop buysMeanwhile = ShopOf(100.0, 10.0);
    Open(buysMeanwhile, Purchase::Capacity, 2000.0, 40.0);  // 190 s of saving, then 50 s: the best
    Open(buysMeanwhile, Purchase::Merge, 100.0, 1.0);       // with the units to fill its room, 1000 s
    buysMeanwhile[Purchase::Merge].followPrice = 1000.0;
    buysMeanwhile[Purchase::Merge].followGain = 0.1;        // alone it repays in 100 s, before the saving ends
    Shop cheapWins = ShopOf(100.0, 10.0);
    Open(cheapWins, Purchase::Unit, 100.0, 2.0);           // repays in 50 s
    Open(cheapWins, Purchase::Income, 5000.0, 100.0);      // 490 s of saving, then 50 s
    Shop nothingGains = ShopOf(1000.0, 10.0);
    Open(nothingGains, Purchase::Merge, 100.0, 0.0);
    Shop climbs = ShopOf(1000.0, 10.0);
    Open(climbs, Purchase::Unit, 100.0, 0.1);
    Open(climbs, Purchase::Income, 500.0, 1.0);
    climbs.climb = {true, 100.0, 20.0, 300.0, 0.0};  // 400 gold for 20 per second: 20 s, after 0 s of saving
    Shop keepsTheSlot = ShopOf(1000.0, 10.0);
    Open(keepsTheSlot, Purchase::Unit, 100.0, 5.0);
    Open(keepsTheSlot, Purchase::Income, 500.0, 1.0);
    keepsTheSlot.freeSlots = 1;
    keepsTheSlot.reservedSlots = 1;
    Shop slotForAMerge = keepsTheSlot;
    slotForAMerge.unitMakesMerge = true;
    const Case cases[] = {
        {"the best is affordable", affordableBest, Purchase::Income, Purchase::Unit},
        {"the best is worth saving for", savesUp, std::nullopt, Purchase::Unit},
        {"saving up takes longer than a cheap repayment", cheapWins, Purchase::Unit, Purchase::Unit},
        {"a merge repays on its own before the saving is done", buysMeanwhile, Purchase::Merge, Purchase::Merge},
        {"the last free slot is kept for a reward", keepsTheSlot, Purchase::Income, Purchase::Unit},
        {"unless the unit makes a merge that frees two", slotForAMerge, Purchase::Unit, Purchase::Unit},
        {"nothing gains", nothingGains, std::nullopt, Purchase::Merge},
        {"the climb's next step without a merge is a unit", climbs, Purchase::Unit, Purchase::Unit},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseByFlow(c.shop), c.flow) << c.what;
        EXPECT_EQ(ChooseInOrder(c.shop), c.order) << c.what;
        EXPECT_EQ(Choose(Strategy::Flow, c.shop), c.flow) << c.what;
    }
}

}  // namespace
}  // namespace ringmerge::test
