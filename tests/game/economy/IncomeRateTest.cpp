/*
 * These tests check that income per second is computed from the units on the board, their attack
 * values and the capacity level, and that it leaves out the income level and active buffs. Each
 * step changes board data and reads the rate again.
 */
#include <gtest/gtest.h>

#include "game/economy/BuffSystem.h"
#include "game/economy/ProduceSecModule.h"
#include "game/world/BoardQueries.h"
#include "game/world/CompoundModule.h"
#include "support/GameFixture.h"

namespace ringmerge {
namespace {

class IncomeRateTest : public test::GameFixture {
protected:
    double Income() { return Model<ProduceSecModule>().ProduceSpeedSec(); }
    CompoundModule& Board() { return Model<CompoundModule>(); }
};

TEST_F(IncomeRateTest, FollowsTheUnitsAndTheCapacityButNotIncomeOrBuffs) {
    // The figures below depend on a level-1 attack of 2, so the test stops here if the config says
    // otherwise.
    ASSERT_EQ(Game().SendQueryFromPool<Query_ItemAttackValue>(1), 2.0f);
    Board().Item(1).SetValue(3);
    // Three units with attack 2 give 3 * 2 / (62.5 / 10) = 0.96 per second.
    EXPECT_NEAR(Income(), 0.96, 1e-6);
    // Capacity 9 multiplies the rate by 9 * 0.05 + 1 = 1.45.
    Board().CurrentCapacityData.SetValue(9);
    EXPECT_NEAR(Income(), 0.96 * 1.45, 1e-6);
    // Compared exactly: the sum is done in float and widened to double at the end, so the order of
    // operations counts.
    EXPECT_EQ(Income(), static_cast<double>(3.0f * 2.0f / (62.5f / ((9.0f * 0.05f + 1.0f) * 10.0f))));

    const double before = Income();
    Board().IncomeCountData.SetValue(5);
    Game().SendParameterCommand<Buff::AddBuffTimeCommand>(Buff::AddBuffStruct{Buff::BuffType::Boost, 60.0f}, true);
    EXPECT_EQ(Income(), before);

    for (int level = 1; level <= 8; ++level)
        Board().Item(level).SetValue(0);
    EXPECT_EQ(Income(), 0.0);
}

TEST_F(IncomeRateTest, EveryLevelHasAnAttackThatMakesMergingWorthIt) {
    for (int level = 1; level < 8; ++level) {
        const float attack = Game().SendQueryFromPool<Query_ItemAttackValue>(level);
        const float next = Game().SendQueryFromPool<Query_ItemAttackValue>(level + 1);
        // One unit of the next level must earn more than three of this one.
        EXPECT_GT(next, 3.0f * attack) << level;
    }
}

}  // namespace
}  // namespace ringmerge
