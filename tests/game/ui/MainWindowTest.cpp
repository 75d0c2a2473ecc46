// The main window on its shipped template: prices, grey states and advert offers of the four purchase buttons as the
// board and the gold change, the listeners released on close, the load gauge, the buff timers, the wheel's button and
// the sound switch.
#include <gtest/gtest.h>

#include <string>

#include "WindowFixture.h"
#include "engine/scene/Node.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/BuffModule.h"
#include "game/economy/GoldModule.h"
#include "game/features/spin/SpinGuideModule.h"
#include "game/features/spin/SpinModule.h"
#include "game/storage/LocalSave.h"
#include "game/storage/SystemData.h"
#include "game/ui/spin/UISpin.h"
#include "game/ui/UI.h"
#include "game/ui/Win_MainWindow.h"
#include "game/world/CompoundModule.h"

namespace ringmerge::test {
namespace {

// Starts each test with the main window open on a fresh board. Most tests change a model and read
// the widgets at once, without running a frame, so they depend on the listeners the window
// registers when shown; the buff timers are the exception and need a frame to catch up.
class MainWindowTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        window = UI::Instance().ShowForm<Win_MainWindow>();
        // A fatal failure in SetUp makes gtest skip the test body, so the accessors below do not
        // dereference a null window or view.
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->UIart, nullptr);
    }

    struct Shown {
        bool interactable;
        std::string cost;
        std::string adDesc;
        bool offer;
    };
    static Shown Read(const FreeBtnArtView& view) {
        return {view.btnMain->Interactable(), view.txtCost->GetText(), view.txtAdDesc->GetText(),
                view.goADInfo->ActiveSelf()};
    }
    FreeBtnArtView& Runner() const { return *window->UIart->mFreeRunner; }
    FreeBtnArtView& Merge() const { return *window->UIart->mFreeMerge; }
    FreeBtnArtView& Layout() const { return *window->UIart->mFreeLayout; }
    FreeBtnArtView& Income() const { return *window->UIart->mFreeIncome; }
    static void SetGold(double gold) { Model<PlayerInfo::GoldModule>().Gold.SetValue(gold); }

    Win_MainWindow* window = nullptr;
};

// Uses EXPECT, not ASSERT, so one run reports all four properties. Failures point into this
// helper, which is why callers that check several buttons add a SCOPED_TRACE.
void ExpectShown(const FreeBtnArtView& view, bool interactable, const char* cost, const char* adDesc, bool offer) {
    EXPECT_EQ(view.btnMain->Interactable(), interactable);
    EXPECT_EQ(view.txtCost->GetText(), cost);
    EXPECT_EQ(view.txtAdDesc->GetText(), adDesc);
    EXPECT_EQ(view.goADInfo->ActiveSelf(), offer);
}

TEST_F(MainWindowTest, AFreshBoardShowsTheFirstPricesWithOffersForWhatZeroGoldCannotPay) {
    {
        SCOPED_TRACE("runner");
        // The button stays pressable at zero gold because the advert offer stands in for the
        // price. A button greyed out for another reason, like merge below, makes no offer.
        ExpectShown(Runner(), true, "40", "40", true);
    }
    {
        SCOPED_TRACE("merge: nothing to merge, the price shown anyway, no offer");
        ExpectShown(Merge(), false, "126", "126", false);
    }
    {
        SCOPED_TRACE("capacity");
        ExpectShown(Layout(), true, "1K", "1K", true);
    }
    {
        SCOPED_TRACE("income");
        ExpectShown(Income(), true, "57.5", "57.5", true);
    }
    EXPECT_EQ(Income().txtSubDesc->GetText(), "×1");
    EXPECT_EQ(window->lb_capacity->GetText(), "<rotate=-90>0/ 50");
    EXPECT_FLOAT_EQ(window->img_progres->FillAmount(), 0.0f);
}

TEST_F(MainWindowTest, AdvertOffersFollowTheGoldBothWays) {
    // Covers the three prices checked here: 40, 1000 and 57.5.
    SetGold(2000.0);
    EXPECT_FALSE(Runner().goADInfo->ActiveSelf());
    EXPECT_FALSE(Layout().goADInfo->ActiveSelf());
    EXPECT_FALSE(Income().goADInfo->ActiveSelf());

    // Equality is affordable.
    SetGold(1000.0);
    EXPECT_FALSE(Layout().goADInfo->ActiveSelf());
    // One short of the capacity price brings that offer back, while income at 57.5 is still
    // covered.
    SetGold(999.0);
    EXPECT_TRUE(Layout().goADInfo->ActiveSelf());
    EXPECT_FALSE(Income().goADInfo->ActiveSelf());
    // Below both 40 and 57.5, so both offers return; the 40 set next meets the runner's price
    // exactly.
    SetGold(39.0);
    EXPECT_TRUE(Runner().goADInfo->ActiveSelf());
    EXPECT_TRUE(Income().goADInfo->ActiveSelf());
    SetGold(40.0);
    EXPECT_FALSE(Runner().goADInfo->ActiveSelf());

    // With three units a merge is possible, and its offer follows the gold too.
    Model<CompoundModule>().Item(1).SetValue(3);
    // Zero gold comes first to bring the merge offer up; 126, exactly its price, then has to
    // remove it.
    SetGold(0.0);
    EXPECT_TRUE(Merge().btnMain->Interactable());
    EXPECT_TRUE(Merge().goADInfo->ActiveSelf());
    SetGold(126.0);
    EXPECT_FALSE(Merge().goADInfo->ActiveSelf());
}

TEST_F(MainWindowTest, AFullBoardAndTheTopCapacityLevelShowMax) {
    CompoundModule& board = Model<CompoundModule>();
    // Sets the units directly, one below the limit, so a single purchase at the first price of 40
    // fills the board.
    board.Item(1).SetValue(8);
    SetGold(40.0);
    Runner().btnMain->Press();  // the ninth unit: the limit at capacity level 0
    ExpectShown(Runner(), false, "Max", "Max", false);

    // Read before the level changes, because the old offer text is what the check after it
    // expects.
    const std::string adDescBefore = Layout().txtAdDesc->GetText();
    // Level 9 is the top one. It also raises the unit limit and lifts the load capacity from 50 to
    // 600, which the last checks rely on.
    board.CurrentCapacityData.SetValue(9);
    // The price text only: the offer's text keeps its last price.
    ExpectShown(Layout(), false, "Max", adDescBefore.c_str(), false);
    // More room: the add button sells again.
    EXPECT_TRUE(Runner().btnMain->Interactable());
    EXPECT_NE(Runner().txtCost->GetText(), "Max");
    EXPECT_TRUE(Runner().goADInfo->ActiveSelf());
    EXPECT_EQ(window->lb_capacity->GetText(), "<rotate=-90>0/ 600");
}

TEST_F(MainWindowTest, TheIncomeRatioReadsAsAPlainDecimal) {
    // Computed in single precision, level 407's ratio is 41.600002; the button shows what a player expects.
    const std::pair<int, const char*> cases[] = {{2, "×1.1"}, {11, "×2"}, {407, "×41.6"}, {1000, "×100.9"}};
    // The ratio is 1 plus 0.1 for each level above the first: level 11 gives 1 + 10 × 0.1 = 2, and
    // level 407 gives 1 + 406 × 0.1 = 41.6.
    for (const auto& [level, shown] : cases) {
        Model<CompoundModule>().IncomeCountData.SetValue(level);
        EXPECT_EQ(Income().txtSubDesc->GetText(), shown) << "income level " << level;
    }
}

TEST_F(MainWindowTest, PressesSendTheFourPurchases) {
    // Enough for the whole sequence, so each press is paid in gold and no advert comes into play.
    SetGold(100000.0);
    CompoundModule& board = Model<CompoundModule>();
    Runner().btnMain->Press();
    EXPECT_EQ(board.Item(1).Value(), 2);
    Income().btnMain->Press();
    EXPECT_EQ(board.IncomeCountData.Value(), 2);
    Layout().btnMain->Press();
    EXPECT_EQ(board.CurrentCapacityData.Value(), 1);
    // The board starts with one level-1 unit and the first press made two; this one brings the
    // three that a merge uses up.
    Runner().btnMain->Press();
    Merge().btnMain->Press();
    EXPECT_EQ(board.Item(1).Value(), 0);
    EXPECT_EQ(board.Item(2).Value(), 1);
    // The refreshes followed: one level-2 unit, nothing left to merge.
    EXPECT_FALSE(Merge().btnMain->Interactable());
}

TEST_F(MainWindowTest, TheLoadGaugeFollowsTheCarriedMaterials) {
    Model<CompoundModule>().CurrentLoadMaterialCountData.SetValue(20);
    EXPECT_EQ(window->lb_capacity->GetText(), "<rotate=-90>20/ 50");
    // 20 carried out of a capacity of 50 is 0.4 of the gauge.
    EXPECT_FLOAT_EQ(window->img_progres->FillAmount(), 0.4f);
}

TEST_F(MainWindowTest, ClosingReleasesTheListenersAndShowingAgainRegistersOnce) {
    UI::Instance().CloseForm<Win_MainWindow>();
    RunFrames(1, Frame);
    // 5000 would pay for the runner, so an offer still on display proves that the closed window no
    // longer reacts.
    SetGold(5000.0);
    EXPECT_TRUE(Runner().goADInfo->ActiveSelf());

    // Read through the pointer from SetUp, so the form is expected to be reused after closing.
    // Showing it twice must replace the registrations: keeping the old ones would give 24 instead
    // of 12. A listener added to the window changes this count.
    UI::Instance().ShowForm<Win_MainWindow>();
    UI::Instance().ShowForm<Win_MainWindow>();
    // Gold has not changed since the window closed, so showing it must refresh the buttons by
    // itself.
    EXPECT_FALSE(Runner().goADInfo->ActiveSelf());
    // Every registration belongs to the latest showing.
    EXPECT_EQ(window->registerList.size(), 12u);
}

TEST_F(MainWindowTest, ABuffTimerShowsMinutesAndSecondsLeftAndHidesTheFrameAfterItEnds) {
    Buff::BuffModuleInfo& boost = *Model<Buff::BuffModule>().GetBuffInfoByType(Buff::BuffType::Boost);
    TimeProgressArtView& timer = *window->UIart->mProfitTopBuffView;
    RunFrames(1, Frame);
    EXPECT_FALSE(timer.GetNode().ActiveSelf());

    // The window reads the end time on its next frame, hence the single frame run after each
    // change here.
    boost.endTimeInfo.SetValue(engine::WallClock::Now() + Seconds(61.0));
    RunFrames(1, Frame);
    EXPECT_TRUE(timer.GetNode().ActiveSelf());
    EXPECT_EQ(timer.txtLeftTime->GetText(), "1m1s");
    EXPECT_FALSE(window->UIart->mSpeedTopBuffView->GetNode().ActiveSelf());

    // Leaves 61 - 31.5 = 29.5 s; the text drops the half second while the gauge keeps it.
    engine::WallClock::Advance(31.5);
    RunFrames(1, Frame);
    EXPECT_EQ(timer.txtLeftTime->GetText(), "0m29s");
    // 29.5 s of the 60 s a flying reward grants.
    EXPECT_NEAR(timer.imgProgress->FillAmount(), 29.5f / 60.0f, 1e-5f);

    // 31.5 + 29.5 = 61, so exactly nothing is left and the timer has to hide at zero.
    engine::WallClock::Advance(29.5);
    RunFrames(1, Frame);
    EXPECT_FALSE(timer.GetNode().ActiveSelf());
}

TEST_F(MainWindowTest, AnHourLongBuffReadsItsMinutesComponent) {
    Buff::BuffModuleInfo& speed = *Model<Buff::BuffModule>().GetBuffInfoByType(Buff::BuffType::Speed);
    // 3903 s is 1 h 5 min 3 s. The text has no hours part and shows 5m3s, while the gauge stops at
    // full.
    speed.endTimeInfo.SetValue(engine::WallClock::Now() + Seconds(3600.0 + 5 * 60.0 + 3.0));
    RunFrames(1, Frame);
    TimeProgressArtView& timer = *window->UIart->mSpeedTopBuffView;
    EXPECT_EQ(timer.txtLeftTime->GetText(), "5m3s");
    EXPECT_FLOAT_EQ(timer.imgProgress->FillAmount(), 1.0f);
}

TEST_F(MainWindowTest, TheWheelButtonShowsWhileASpinIsOnOfferAndOpensTheWheel) {
    struct Case {
        SpinGuideType step;
        int advertSpins;
        bool shown;
    };
    // Either reason is enough: the StartTurn step shows the button even with no advert spins, and
    // advert spins show it after the guide has ended. Only the third case has neither. Both values
    // are set before the button is read.
    for (const Case& c : {Case{SpinGuideType::StartTurn, 0, true}, Case{SpinGuideType::End, 3, true},
                          Case{SpinGuideType::End, 0, false}, Case{SpinGuideType::StartTurn, 10, true}}) {
        Model<SpinGuideModule>().GuideType.SetValue(c.step);
        Model<SpinModule>().AdPlayCountData.SetValue(c.advertSpins);
        EXPECT_EQ(window->btnSpin->GetNode().ActiveSelf(), c.shown)
            << "step " << static_cast<int>(c.step) << ", " << c.advertSpins << " advert spins";
    }
    Model<SpinModule>().AdPlayCountData.SetValue(1);
    Press(*window, "TopRight/btnSpin");
    EXPECT_NE(UI::Instance().GetShowForm<UISpin>(), nullptr);
}

TEST_F(MainWindowTest, TheSoundSwitchTogglesAndStoresTheSetting) {
    engine::Node& muted = *window->imgMuted;
    EXPECT_FALSE(muted.ActiveSelf());
    // The sound starts switched on, so the first press turns it off and the second turns it back
    // on.
    for (const bool expected : {false, true}) {
        Press(*window, "TopRight/btnSound");
        EXPECT_EQ(Model<SystemData>().isSound.Value(), expected);
        // The fallback 7 is neither 0 nor 1, so a setting that was not stored fails the check in
        // both rounds.
        EXPECT_EQ(LocalSave::GetInt("isSound", 7), expected ? 1 : 0);
        EXPECT_EQ(muted.ActiveSelf(), !expected);
    }
}

}  // namespace
}  // namespace ringmerge::test
