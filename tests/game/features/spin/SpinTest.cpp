// The prize wheel's rules: the daily refill of the advert spins, the free and the advert-paid roll, and the value and
// payment of a segment's reward.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/random/Random.h"
#include "engine/text/Format.h"
#include "game/economy/GoldModule.h"
#include "game/features/spin/SpinModule.h"
#include "game/features/spin/SpinSystem.h"
#include "game/storage/LocalSave.h"
#include "support/GameFixture.h"

namespace ringmerge::test {
namespace {

class SpinTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Listen();
    }
    // Both handlers append to their lists, so a test that looks at one payment at a time has to
    // clear the list itself.
    void Listen() {
        Game().RegisterEvent<SpinResult>([this](const SpinResult& result) { results.push_back(result.roleID); });
        Game().RegisterEvent<PrizeStruct>([this](const PrizeStruct& change) { payments.push_back(change); });
    }
    static SpinModule& Spins() { return Model<SpinModule>(); }
    static void Spin(bool free) { Game().SendParameterCommand<SpinStartPlayCommand>(free, true); }
    static std::string StoredTick() { return LocalSave::GetString("spinLastResetTickData"); }

    std::vector<int> results;
    std::vector<PrizeStruct> payments;
};

TEST_F(SpinTest, FirstStartFillsTheAllowanceAndStampsToday) {
    EXPECT_EQ(Spins().AdPlayCountData.Value(), 10);
    // The stamp is the clock's time at the start, and it is saved as decimal text.
    EXPECT_EQ(Spins().SpinLastResetTickData.Value(), StartTicks);
    EXPECT_EQ(StoredTick(), engine::Format("{0}", StartTicks));
}

// Spins are spent, then the game starts again at another time of the clock.
TEST_F(SpinTest, ANewCalendarDayAtStartRefillsEitherWay) {
    struct Case {
        const char* name;
        int64_t shift;
        bool refilled;
    };
    // The shifts rely on StartTicks lying around noon: 11 h later is still the same date, 12 h and
    // 1 s later is the next. That case refills after less than 24 h, so the date decides and not
    // the time passed. An earlier date counts as a new day too.
    for (const Case c :
         {Case{"later the same day", Seconds(11 * 3600.0), false}, Case{"the next day", Seconds(86400.0), true},
          Case{"just after midnight", Seconds(12 * 3600.0 + 1.0), true},
          Case{"the clock set back a day", -Seconds(86400.0), true}}) {
        SCOPED_TRACE(c.name);
        engine::WallClock::Set(StartTicks);
        // The case before may have left another day's stamp, so the game is first started at the
        // base time. The values are set after that, because this start may itself refill the count
        // and would overwrite the 3.
        Restart();
        Spins().SpinLastResetTickData.SetValue(StartTicks);
        Spins().AdPlayCountData.SetValue(3);
        engine::WallClock::Set(StartTicks + c.shift);
        Restart();
        EXPECT_EQ(Spins().AdPlayCountData.Value(), c.refilled ? 10 : 3);
        EXPECT_EQ(LocalSave::GetInt("adPlayCountData"), c.refilled ? 10 : 3);
        // The stamp moves only together with a refill; a restart on the same day leaves it alone.
        EXPECT_EQ(Spins().SpinLastResetTickData.Value(), c.refilled ? StartTicks + c.shift : StartTicks);
    }
}

TEST_F(SpinTest, ARunningGameKeepsItsCountPastMidnight) {
    Spins().AdPlayCountData.SetValue(4);
    engine::WallClock::Advance(86400.0);
    // The date is compared at the start of the game, not at a spin. A refill here would leave 9
    // instead of 3.
    Spin(false);
    EXPECT_EQ(Spins().AdPlayCountData.Value(), 3);
}

TEST_F(SpinTest, TheFreeSpinLandsOnTwoAndCostsNothing) {
    Spin(true);
    // The second free spin is made with no advert spins left, so the free roll neither needs the
    // count nor takes it below zero.
    Spins().AdPlayCountData.SetValue(0);
    Spin(true);
    EXPECT_EQ(results, (std::vector<int>{2, 2}));
    EXPECT_EQ(Spins().AdPlayCountData.Value(), 0);
}

TEST_F(SpinTest, TheLastAdvertSpinGivesAResultAndTheNextNothing) {
    Spins().AdPlayCountData.SetValue(1);
    Spin(false);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_GE(results[0], 1);
    EXPECT_LE(results[0], 8);
    EXPECT_EQ(Spins().AdPlayCountData.Value(), 0);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(LocalSave::GetInt("adPlayCountData", -1), 0);

    // With the count at zero the command sends no result, and the count does not turn negative.
    Spin(false);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(Spins().AdPlayCountData.Value(), 0);
}

// Chi-square over eight equally likely segments, 7 degrees of freedom: 24.32 is exceeded with probability 0.001.
TEST_F(SpinTest, AdvertResultsAreUniformOverTheEightSegments) {
    constexpr int draws = 8000;
    engine::Random::InitState(2024);
    // The count may be set far above the daily 10. Each spin takes one, so 8000 spins bring it to
    // exactly zero at the end.
    Spins().AdPlayCountData.SetValue(draws);
    for (int i = 0; i < draws; ++i)
        Spin(false);
    ASSERT_EQ(results.size(), static_cast<size_t>(draws));
    std::array<int, 8> counts{};
    for (const int roleID : results) {
        // These checks stop the test before roleID - 1 could index outside the eight counters.
        ASSERT_GE(roleID, 1);
        ASSERT_LE(roleID, 8);
        ++counts[static_cast<size_t>(roleID - 1)];
    }
    // Each segment should come up 1000 times. One that came up 1050 times adds 50 * 50 / 1000 =
    // 2.5 to the sum.
    const double expected = draws / 8.0;
    double chiSquare = 0.0;
    for (const int count : counts)
        chiSquare += (count - expected) * (count - expected) / expected;
    EXPECT_LT(chiSquare, 24.32);
    EXPECT_EQ(Spins().AdPlayCountData.Value(), 0);
}

// The fresh board earns 0.32 gold a second; segment 1 is 60 s of income, 3 is 120 s, 2 is 20 diamonds.
TEST_F(SpinTest, SegmentRewardsArePaidThroughTheCurrencyCommands) {
    struct Case {
        int rollID;
        PrizeStruct reward;
    };
    PlayerInfo::GoldModule& wallet = Model<PlayerInfo::GoldModule>();
    // Gold is paid in whole units: 0.32 * 60 = 19.2 gives 19 and 0.32 * 120 = 38.4 gives 38.
    // Diamonds do not depend on the income.
    for (const Case c :
         {Case{1, {19.0, PrizeType::Gold}}, Case{3, {38.0, PrizeType::Gold}}, Case{2, {20.0, PrizeType::Diamond}}}) {
        SCOPED_TRACE(c.rollID);
        payments.clear();
        const double gold = wallet.Gold.Value();
        const double diamond = wallet.Diamond.Value();
        // Asking for the reward pays nothing. It has to give the same value as the command pays,
        // or the wheel would show one amount and pay another.
        EXPECT_EQ(Game().SendQueryFromPool<Query_SpinReward>(c.rollID), c.reward);
        Game().SendParameterCommand<PaySpinRewardCommand>(c.rollID, true);
        // Exactly one payment is announced, and the balances below show that the other currency is
        // untouched.
        EXPECT_EQ(payments, std::vector<PrizeStruct>{c.reward});
        const bool isGold = c.reward.prize == PrizeType::Gold;
        EXPECT_EQ(wallet.Gold.Value(), gold + (isGold ? c.reward.changeValue : 0.0));
        EXPECT_EQ(wallet.Diamond.Value(), diamond + (isGold ? 0.0 : c.reward.changeValue));
    }
}

TEST_F(SpinTest, ASegmentTheTableLacksPaysNothing) {
    engine::LogCapture capture;
    // The segments run from 1 to 8, so 9 has no row. The command logs one error and ends without
    // announcing a payment.
    Game().SendParameterCommand<PaySpinRewardCommand>(9, true);
    EXPECT_TRUE(payments.empty());
    EXPECT_EQ(Model<PlayerInfo::GoldModule>().Gold.Value(), 0.0);
    EXPECT_EQ(capture.Messages(engine::LogLevel::Error).size(), 1u);
}

}  // namespace
}  // namespace ringmerge::test
