// The flying icon on the shipped host window: its face, entry and side-to-side wander, its exit after 30 s, the tap
// that opens the offer, and the spawn timer held while an offer is open.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/core/EnumName.h"
#include "game/features/flygold/FlyGoldCommands.h"
#include "tests/game/ui/flygold/FlyGoldViewsFixture.h"

namespace ringmerge::test {
namespace {

using FlyGold::FlyReward;

// The tests drive the icon through the host window `gif` that the fixture opens, and read its
// state back from the component and its node. An offer is set directly through `Offer`, or left to
// the spawn timer where the timing itself is tested.
class FlyRewardIconTest : public FlyGoldViewsFixture {
protected:
    bool IconShown() const { return Icon().GetNode().ActiveInHierarchy(); }
    engine::Vector3 IconPosition() const { return Icon().GetNode().LocalPosition(); }
    void Finish() { Game().SendCommandFromPool<FlyGold::FlyGoldFinishCommand>(); }
};

// Compares with a small tolerance because a moved position is the sum of many float steps.
void ExpectNear(engine::Vector3 actual, engine::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(FlyRewardIconTest, EachKindShowsItsFace) {
    struct Case {
        FlyRewardType type;
        const char* face;
    };
    // Coin, Boost and AddCapacity share `nd_Gold`, so a face alone does not tell the kind;
    // `currentType` is checked for that.
    const Case cases[] = {{FlyRewardType::Coin, "nd_Gold"},   {FlyRewardType::AutoCollect, "nd_Auto"},
                          {FlyRewardType::Boost, "nd_Gold"},  {FlyRewardType::Speed, "nd_Speed"},
                          {FlyRewardType::AddItem, "nd_Add"}, {FlyRewardType::AddCapacity, "nd_Gold"}};
    EXPECT_FALSE(IconShown()) << "hidden until a reward comes";
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.type));
        Offer(c.type);
        ASSERT_TRUE(IconShown());
        EXPECT_EQ(Icon().currentType, c.type);
        // All four faces are checked, so one left on from the previous pass fails here.
        for (const char* face : {"nd_Speed", "nd_Gold", "nd_Auto", "nd_Add"})
            EXPECT_EQ(Icon().GetNode().Find(face)->ActiveSelf(), std::string(face) == c.face) << face;
        Finish();
    }
}

TEST_F(FlyRewardIconTest, APathAdvancesEvenlyInXWithSmallAlternatingWavesAndEndsOnItsTarget) {
    const engine::Vector3 from{100.0f, 50.0f, -400.0f};
    const engine::Vector3 to{-200.0f, 300.0f, -200.0f};
    // The path runs around 1.2 times the starting height, here 60, and its first point already
    // lies there, not at y = 50.
    const float baseY = 1.2f * from.y;
    // The wave heights are random, so the limits are checked over 20 paths; the fixture's fixed
    // seed keeps the draws the same in every run.
    for (int draw = 0; draw < 20; ++draw) {
        const FlyReward::Path path = FlyReward::BuildPath(from, to);
        EXPECT_EQ(path[0], (engine::Vector3{100.0f, baseY, -400.0f}));
        for (size_t i = 1; i < 4; ++i) {
            SCOPED_TRACE(i);
            // Each inner point advances a fifth of the 300 units, giving x = 40, -20 and -80. The
            // last hop to -200 therefore covers two fifths.
            EXPECT_FLOAT_EQ(path[i].x, 100.0f - 60.0f * static_cast<float>(i));
            const float wave = path[i].y - baseY;
            EXPECT_GE(std::fabs(wave), 0.5f);
            EXPECT_LE(std::fabs(wave), 1.5f);
            // Points 1 and 3 lie above the base height and point 2 below it.
            EXPECT_EQ(wave > 0.0f, i % 2 == 1);
            // Only the first point keeps the starting depth; from the second on the path is at the
            // target's z.
            EXPECT_EQ(path[i].z, -200.0f);
        }
        EXPECT_EQ(path[4], to);
    }
}

TEST_F(FlyRewardIconTest, TheIconEntersFromTheRightThenCrossesFromSideToSideEverySevenSeconds) {
    Offer(FlyRewardType::Coin);
    const FlyReward& icon = Icon();
    const engine::Vector3 spawn{475.0f, -10.0f, -400.0f};
    EXPECT_EQ(icon.spawnPos, spawn) << "the layout offset is added once";
    EXPECT_EQ(icon.posList, (std::vector<engine::Vector3>{
                                {200.0f, 290.0f, -400.0f}, {0.0f, -10.0f, -400.0f}, {200.0f, -310.0f, -400.0f}}));
    // No frame has run yet: setting the offer puts the icon at its spawn point at once.
    ExpectNear(IconPosition(), spawn);
    // Kept before the move, because `repePos` holds the next target by the time the icon has
    // arrived.
    const engine::Vector3 entryTarget = icon.repePos;
    Run(FlyReward::MoveTime);
    ExpectNear(IconPosition(), entryTarget);

    // Each wander heads for a new target on the other side, arrives after 4 s and rests for 3 s.
    for (int wander = 1; wander <= 3; ++wander) {
        SCOPED_TRACE(wander);
        const engine::Vector3 target = icon.repePos;
        EXPECT_EQ(icon.dir, wander % 2 == 1 ? -1 : 1);
        // The target's x is mirrored by `dir`: a target at x = 200 with `dir` -1 ends at -200.
        const engine::Vector3 end{target.x * static_cast<float>(icon.dir), target.y, FlyReward::PosZ};
        Run(FlyReward::ANIM_TIME);
        ExpectNear(IconPosition(), end);
        // Stops one frame before the rest is over, so the icon must still be in place; the frame
        // after it picks the next target.
        Run(FlyReward::WAIT_TIME - Frame);
        ExpectNear(IconPosition(), end);
        Run(Frame);
        EXPECT_NE(icon.repePos, target) << "a new target each time";
    }
}

// Follows one reward through its life: the spawn timer offers it, 30 s later the icon starts to
// leave, and only when it is out does the offer end and the timer begin again. The kind is drawn
// at random, so the test only asks that there is one.
TEST_F(FlyRewardIconTest, AnUntappedIconLeavesAfterThirtySecondsAndTheNextComesSixtySecondsLater) {
    Run(60.0f);
    const FlyRewardType first = Current();
    ASSERT_NE(first, FlyRewardType::None);
    ASSERT_TRUE(gif->IsIconFlying());

    // 119 frames of 0.25 s, or 29.75 s; the next frame reaches 30 s exactly.
    Run(30.0f - Frame);
    EXPECT_FALSE(Icon().isRecycle);
    Run(Frame);
    EXPECT_TRUE(Icon().isRecycle);
    // `dir` gives the side, so the exit is at the spawn point's x or at its mirror image.
    const float exitX = Icon().spawnPos.x * static_cast<float>(Icon().dir);
    Run(FlyReward::MoveTime - 2 * Frame);
    EXPECT_TRUE(IconShown());
    EXPECT_EQ(Current(), first) << "on offer until the icon is out";
    Run(Frame);
    EXPECT_FALSE(IconShown());
    EXPECT_EQ(Current(), FlyRewardType::None);
    EXPECT_NEAR(IconPosition().x, exitX, 1e-3f) << "out on the side it last headed for";

    // The 60 s count from the moment the offer ended, not from when the icon began to leave.
    Run(60.0f - Frame);
    EXPECT_EQ(Current(), FlyRewardType::None);
    Run(Frame);
    EXPECT_NE(Current(), FlyRewardType::None);
    EXPECT_TRUE(IconShown());
    // The same icon serves the next reward, so the flag of its last exit has to be cleared.
    EXPECT_FALSE(Icon().isRecycle);
}

TEST_F(FlyRewardIconTest, NoRewardSpawnsWhileATappedOfferIsOpen) {
    Offer(FlyRewardType::Speed);
    Run(1.0f);
    ASSERT_TRUE(gif->TapIcon());
    EXPECT_FALSE(IconShown());
    EXPECT_FALSE(gif->TapIcon()) << "nothing left to tap";
    FlyGold::UIFlyReward* offer = ShownOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->currentType, FlyRewardType::Speed);

    // More than three spawn intervals; the timer must stay at zero, not merely hold back its
    // reward.
    Run(200.0f);
    EXPECT_EQ(Current(), FlyRewardType::Speed);
    EXPECT_FALSE(IconShown());
    EXPECT_EQ(System<FlyGold::FlyGoldSystem>().CurrentTime(), 0.0f);

    ASSERT_TRUE(Press(*offer, "btnClose"));
    EXPECT_EQ(Current(), FlyRewardType::Speed) << "until the window has closed";
    Run(2 * Frame);
    EXPECT_EQ(ShownOffer(), nullptr);
    EXPECT_EQ(Current(), FlyRewardType::None);
    // The full interval starts after the window has closed; none of the 200 s counts towards it.
    Run(60.0f - Frame);
    EXPECT_EQ(Current(), FlyRewardType::None);
    Run(Frame);
    EXPECT_NE(Current(), FlyRewardType::None);
}

// This kind has no window whose closing could end the offer, so the tap itself has to; otherwise
// the spawn timer would stay held.
TEST_F(FlyRewardIconTest, ATappedTestRewardOpensNothingAndEndsTheOffer) {
    Offer(FlyRewardType::Test);
    ASSERT_TRUE(gif->TapIcon());
    EXPECT_EQ(ShownOffer(), nullptr);
    EXPECT_FALSE(IconShown());
    EXPECT_EQ(Current(), FlyRewardType::None) << "the spawn timer runs again";
}

// No frame runs after the close, so the offer must end within the call.
TEST_F(FlyRewardIconTest, ClosingTheHostEndsTheOffer) {
    Offer(FlyRewardType::Boost);
    UI::Instance().CloseAllForm();
    EXPECT_EQ(Current(), FlyRewardType::None);
}

}  // namespace
}  // namespace ringmerge::test
