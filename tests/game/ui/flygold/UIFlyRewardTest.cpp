// The offer window on its shipped template: the panel and amount of each kind, the payout after a watched advert,
// and declining, from the flying icon and from the side list.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/log/LogCapture.h"
#include "game/world/PoolTables.h"
#include "game/core/EnumName.h"
#include "game/economy/BigNumber.h"
#include "game/economy/BuffSystem.h"
#include "game/world/CompoundModule.h"
#include "tests/game/ui/flygold/FlyGoldViewsFixture.h"

namespace ringmerge::test {
namespace {

using FlyGold::UIFlyReward;

// The panel nodes of the template, looked up by name; listing all of them lets a test check that
// the others are hidden.
constexpr const char* Panels[] = {"Speed", "Coin", "Boost", "AutoCollect", "AddItem", "AddCapacity"};

// The helpers open the window in its two ways, from the flying icon and from an entry of the side
// list, because closing and paying differ between them.
class UIFlyRewardTest : public FlyGoldViewsFixture {
protected:
    void SetUp() override {
        FlyGoldViewsFixture::SetUp();
        ConfigManager::Instance().GetConfig<ItemConfig>()->InitPool(1);
        // Makes unit 3 the one an AddItem offer shows and pays, which the tests recognise by pool
        // key "3" and by the count of `Item(3)`.
        Model<CompoundModule>().MaxCompoundID.SetValue(3);
    }
    // The offer of a reward of this kind, opened by tapping its icon.
    UIFlyReward& OpenFromIcon(FlyRewardType type) {
        Offer(type);
        // EXPECT and not ASSERT in these helpers: ASSERT returns without a value, which a function
        // returning a reference cannot do.
        EXPECT_TRUE(gif->TapIcon());
        UIFlyReward* offer = ShownOffer();
        EXPECT_NE(offer, nullptr);
        return *offer;
    }
    // Declines and lets the closing animation end.
    void Decline(UIFlyReward& offer) {
        EXPECT_TRUE(Press(offer, "btnClose"));
        // Also lets the offer end: the current kind is cleared only after the window has closed.
        Run(1.0f);
    }
    // Taps the list entry once it has slid into its slot.
    UIFlyReward& OpenFromList(size_t index) {
        // The slide takes 0.7 s and the entry's button cannot be pressed until it is over.
        Run(1.0f);
        EXPECT_TRUE(Entry(index).EntryButton()->Press());
        UIFlyReward* offer = ShownOffer();
        EXPECT_NE(offer, nullptr);
        return *offer;
    }
    static bool BuffActive(Buff::BuffType type) { return System<Buff::BuffSystem>().CheckBuffIsActive(type); }
};

TEST_F(UIFlyRewardTest, OnlyThePanelOfTheKindShowsWithItsAmount) {
    struct Case {
        FlyRewardType type;
        const char* panel;
        std::string amount;
    };
    // A minute of the current income, worked out here independently of the window.
    const double fixed = Income() * 60.0;
    ASSERT_GT(fixed, 0.0);
    // AddItem is left out because it shows a model, which has a test of its own.
    const Case cases[] = {{FlyRewardType::Coin, "Coin", BigNumber(fixed).ToString()},
                          {FlyRewardType::Boost, "Boost", "60s"},
                          {FlyRewardType::Speed, "Speed", "60s"},
                          {FlyRewardType::AutoCollect, "AutoCollect", "60s"},
                          {FlyRewardType::AddCapacity, "AddCapacity", "0s"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.type));
        UIFlyReward& offer = OpenFromIcon(c.type);
        for (const char* panel : Panels)
            EXPECT_EQ(offer.GetNode().Find(panel)->ActiveSelf(), std::string(panel) == c.panel) << panel;
        EXPECT_EQ(TextAt(offer.GetNode(), (std::string(c.panel) + "/txtReward").c_str()), c.amount);
        // Closing ends this offer, so the next kind can be offered on the same icon.
        Decline(offer);
    }
}

TEST_F(UIFlyRewardTest, TheUnitPanelShowsTheUnitModelAndGivesItBackOnClose) {
    UIFlyReward& offer = OpenFromIcon(FlyRewardType::AddItem);
    engine::Node* container = offer.GetNode().Find("AddItem/ModelContainerRotation");
    // Kept separately because the window drops its own reference on closing, and the node is still
    // needed to see where it went.
    engine::Node* model = offer.ItemShow.Get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Parent(), container);
    EXPECT_EQ(model->LocalPosition(), engine::Vector3::Zero());
    EXPECT_EQ(model->GetComponent<ItemComponent>()->ConfigInfo()->GetPoolKey(), "3");

    Decline(offer);
    EXPECT_EQ(offer.ItemShow.Get(), nullptr);
    // The model outlives the window: it is moved out of the container, not destroyed with it.
    EXPECT_NE(model->Parent(), container);
}

TEST_F(UIFlyRewardTest, AWindowShownWithoutItsParameterSaysSoAndDecliningItParksNothing) {
    // The first showing leaves a kind behind in the window, which the second showing must not take
    // over.
    Decline(OpenFromIcon(FlyRewardType::Boost));
    // Removes the Boost entry that declining has just parked, so anything found at the end comes
    // from the second close.
    Data().WaitMainFlyInfoDict.clear();
    engine::LogCapture log;
    UIFlyReward& offer = *UI::Instance().ShowForm<UIFlyReward>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[FlyGold.UIFlyReward]:not find args"));
    Decline(offer);
    EXPECT_TRUE(Data().WaitMainFlyInfoDict.empty()) << "not the kind of the previous showing";
}

TEST_F(UIFlyRewardTest, AWatchedAdvertPaysTheRewardAndEndsTheOffer) {
    CompoundModule& board = Model<CompoundModule>();
    struct Case {
        FlyRewardType type;
        const char* button;
    };
    // Both buttons lead to the payout, so the cases alternate between them. Coin and Boost come
    // before Speed, which the buff checks below depend on.
    for (const Case c : {Case{FlyRewardType::Coin, "btnAD"}, Case{FlyRewardType::Boost, "btnSubmit"},
                         Case{FlyRewardType::Speed, "btnAD"}, Case{FlyRewardType::AddItem, "btnSubmit"}}) {
        SCOPED_TRACE(EnumName(c.type));
        const double gold = Gold();
        const int units = board.Item(3).Value();
        UIFlyReward& offer = OpenFromIcon(c.type);
        // Read before the press, while the offer is still current. The gold check runs for every
        // kind, so a kind that pays no gold must carry a reward of zero.
        const double reward = Data().Reward;
        ASSERT_TRUE(Press(offer, c.button));
        // The fixture's adverts complete in the next frame, so one frame is enough for the payout.
        Run(Frame);
        EXPECT_DOUBLE_EQ(Gold() - gold, reward);
        // Only AddItem may change the board, and by exactly one unit.
        EXPECT_EQ(board.Item(3).Value() - units, c.type == FlyRewardType::AddItem ? 1 : 0);
        if (c.type == FlyRewardType::Boost) {
            EXPECT_TRUE(BuffActive(Buff::BuffType::Boost));
            // Speed's turn comes later in the loop, so an active Speed buff here could only have
            // come from the Boost reward.
            EXPECT_FALSE(BuffActive(Buff::BuffType::Speed)) << "one buff at a time";
        }
        if (c.type == FlyRewardType::Speed) {
            EXPECT_TRUE(BuffActive(Buff::BuffType::Speed));
        }
        // The window stops counting as shown in the frame of the payout, but the offer is checked
        // only after two more frames, once the closing is done.
        EXPECT_EQ(ShownOffer(), nullptr);
        Run(2 * Frame);
        EXPECT_EQ(Current(), FlyRewardType::None);
        EXPECT_TRUE(Data().WaitMainFlyInfoDict.empty()) << "a taken offer is not parked";
    }
}

// Without a completed advert nothing may change: no gold, the same window still open and the offer
// still current, so the player can try again or decline.
TEST_F(UIFlyRewardTest, AFailedAdvertPaysNothingAndKeepsTheOfferOpen) {
    // The advert service is shared by all tests; the fixture's `TearDown` sets it back to always
    // ready.
    adverts.Configure(engine::AdvertMode::Fails);
    const double gold = Gold();
    UIFlyReward& offer = OpenFromIcon(FlyRewardType::Coin);
    ASSERT_TRUE(Press(offer, "btnAD"));
    Run(1.0f);
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(ShownOffer(), &offer);
    EXPECT_EQ(Current(), FlyRewardType::Coin);
}

TEST_F(UIFlyRewardTest, ADeclinedCoinTakenFromTheListPaysTheGoldFixedWhenItSpawnedAndTheFlyingOfferGoesOn) {
    // Taken before the icon comes, because the amount is fixed at the spawn and must survive the
    // change of income below.
    const double fixed = Income() * 60.0;
    Decline(OpenFromIcon(FlyRewardType::Coin));
    ASSERT_EQ(List().flyNodeList.size(), 1u);
    EXPECT_EQ(Current(), FlyRewardType::None);

    // The board earns more, and another reward is flying when the parked Coin is taken.
    Model<CompoundModule>().Item(2).SetValue(3);
    // Guards the test: with an unchanged income, the parked amount and a newly computed one would
    // be equal and the checks below would prove nothing.
    ASSERT_GT(Income() * 60.0, fixed);
    Offer(FlyRewardType::Boost);
    UIFlyReward& offer = OpenFromList(0);
    // The window must take its kind from the tapped entry, since the current offer is Boost at
    // this point.
    EXPECT_EQ(offer.currentType, FlyRewardType::Coin);
    EXPECT_EQ(TextAt(offer.GetNode(), "Coin/txtReward"), BigNumber(fixed).ToString());
    const double gold = Gold();
    ASSERT_TRUE(Press(offer, "btnAD"));
    Run(Frame);
    EXPECT_DOUBLE_EQ(Gold() - gold, fixed);
    // The parked record goes with the payout, but the entry in the list is only expected to be
    // gone after the window has closed.
    EXPECT_FALSE(Data().WaitMainFlyInfoDict.contains(FlyRewardType::Coin));

    Run(2 * Frame);
    EXPECT_EQ(ShownOffer(), nullptr);
    EXPECT_TRUE(List().flyNodeList.empty()) << "the paid entry leaves the list";
    // Closing a window opened from the list must not end the offer that is still flying.
    EXPECT_EQ(Current(), FlyRewardType::Boost);
    EXPECT_TRUE(gif->IsIconFlying());
}

TEST_F(UIFlyRewardTest, DecliningAnOfferOpenedFromTheListDoesNotParkItAgain) {
    Decline(OpenFromIcon(FlyRewardType::Speed));
    // Holding the shared pointer allows a check by identity: parking again with a new record would
    // put a different object in the dictionary even if its values were equal.
    const std::shared_ptr<FlyGold::WaitMainFlyInfo> parked = Data().WaitMainFlyInfoDict.at(FlyRewardType::Speed);
    // Copied as a number, because `parked` points to the live record and would show any extension
    // of its time.
    const int64_t endTime = parked->EndTime;
    Offer(FlyRewardType::Coin);

    // About 3 s have passed since the first decline when this returns, well within the 15 s an
    // entry lasts, so it must still be listed.
    Decline(OpenFromList(0));
    EXPECT_EQ(Data().WaitMainFlyInfoDict.size(), 1u);
    EXPECT_EQ(Data().WaitMainFlyInfoDict.at(FlyRewardType::Speed), parked);
    EXPECT_EQ(parked->EndTime, endTime);
    EXPECT_EQ(List().flyNodeList.size(), 1u);
    EXPECT_EQ(Current(), FlyRewardType::Coin) << "the flying offer is not ended by the list's window";
}

}  // namespace
}  // namespace ringmerge::test
