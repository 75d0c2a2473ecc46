// The built-in player's choice of purchase: the value strategy weighs each offer's gain in income per second against
// its price and the wait to afford it, the order strategy keeps its habit, and neither asks a price the rules do not
// have.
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

TEST_F(PurchaseStrategyTest, ValueTakesTheIncomeLevelOverAFarDearerUnitWhereOrderTakesTheUnit) {
    SetUpLateBoard();
    const engine::LogCapture log;
    const Shop shop = Shop::Read(Game(), false);
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty()) << log.Messages(engine::LogLevel::Error).front();
    EXPECT_FALSE(shop[Purchase::Capacity].open) << "the top capacity level has no price";
    EXPECT_FALSE(shop[Purchase::Merge].open);
    EXPECT_NEAR(shop[Purchase::Unit].price, 226952.0, 0.5);
    EXPECT_NEAR(shop[Purchase::Income].price, 146757.5, 0.5);
    EXPECT_GT(shop[Purchase::Income].gain, 50.0 * shop[Purchase::Unit].gain);
    EXPECT_EQ(ChooseByValue(shop), Purchase::Income);
    EXPECT_EQ(ChooseInOrder(shop), Purchase::Unit);
}

// Each purchase's gain is the rise of the shop's income: the board's rate times the income level's gold ratio.
TEST_F(PurchaseStrategyTest, GainsFollowTheIncomeRateOfTheBoardEachPurchaseLeaves) {
    CompoundModule& board = Model<CompoundModule>();
    board.Item(1).SetValue(9);  // a full board at capacity level 0
    const Shop shop = Shop::Read(Game(), false);
    // 9 units of attack 2: 18 x 0.16 = 2.88 gold per second at income ratio 1.
    EXPECT_NEAR(shop.income, 2.88, 1e-5);
    EXPECT_FALSE(shop[Purchase::Unit].open);
    EXPECT_NEAR(shop[Purchase::Income].gain, 0.288, 1e-5);
    EXPECT_NEAR(shop[Purchase::Capacity].gain, 2.88 * 0.05, 1e-5);
    // Three level-1 units (6 attack) become one level-2 unit (6.4), and two units fill the room it makes.
    EXPECT_NEAR(shop[Purchase::Merge].gain, 0.4 * 0.16, 1e-5);
    EXPECT_NEAR(shop[Purchase::Merge].roomGain, 4.0 * 0.16, 1e-5);
    EXPECT_DOUBLE_EQ(shop[Purchase::Merge].roomPrice, 2.0 * shop[Purchase::Unit].price);
    EXPECT_GT(shop[Purchase::Capacity].roomGain, 0.0);
}

Shop ShopOf(double gold, double income) {
    Shop shop;
    shop.gold = gold;
    shop.income = income;
    return shop;
}

void Open(Shop& shop, Purchase which, double price, double gain) {
    shop[which].open = true;
    shop[which].price = price;
    shop[which].gain = gain;
}

TEST(PurchaseStrategyChoiceTest, ValueBuysWhatRepaysSoonestCountingTheWait) {
    struct Case {
        const char* what;
        Shop shop;
        std::optional<Purchase> value;
        std::optional<Purchase> order;
    };
    // Income 10 gold per second throughout.
    Shop affordableBest = ShopOf(1000.0, 10.0);
    Open(affordableBest, Purchase::Unit, 100.0, 1.0);     // repays in 100 s
    Open(affordableBest, Purchase::Income, 500.0, 10.0);  // repays in 50 s
    Shop savesUp = ShopOf(100.0, 10.0);
    Open(savesUp, Purchase::Unit, 100.0, 0.1);         // repays in 1000 s
    Open(savesUp, Purchase::Income, 500.0, 10.0);      // 40 s of saving, then 50 s
    Shop cheapWins = ShopOf(100.0, 10.0);
    Open(cheapWins, Purchase::Unit, 100.0, 2.0);           // repays in 50 s
    Open(cheapWins, Purchase::Income, 5000.0, 100.0);      // 490 s of saving, then 50 s
    Shop nothingGains = ShopOf(1000.0, 10.0);
    Open(nothingGains, Purchase::Merge, 100.0, 0.0);
    Shop climbs = ShopOf(1000.0, 10.0);
    Open(climbs, Purchase::Unit, 100.0, 0.1);
    Open(climbs, Purchase::Income, 500.0, 1.0);
    climbs.climb = {true, 100.0, 20.0, 300.0, 0.0};  // 400 gold for 20 per second: 20 s, after 0 s of saving
    const Case cases[] = {
        {"the best is affordable", affordableBest, Purchase::Income, Purchase::Unit},
        {"the best is worth saving for", savesUp, std::nullopt, Purchase::Unit},
        {"saving up takes longer than a cheap repayment", cheapWins, Purchase::Unit, Purchase::Unit},
        {"nothing gains", nothingGains, std::nullopt, Purchase::Merge},
        {"the climb's next step without a merge is a unit", climbs, Purchase::Unit, Purchase::Unit},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseByValue(c.shop), c.value) << c.what;
        EXPECT_EQ(ChooseInOrder(c.shop), c.order) << c.what;
        EXPECT_EQ(Choose(Strategy::Value, c.shop), c.value) << c.what;
    }
}

}  // namespace
}  // namespace ringmerge::test
