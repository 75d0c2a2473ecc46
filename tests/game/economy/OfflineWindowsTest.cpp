// The offline earnings windows on the authored templates: the amounts they offer, closing when there is nothing to
// offer, and what each button pays.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/resources/Resources.h"
#include "engine/services/AdvertService.h"
#include "engine/ui/Button.h"
#include "game/wiring/GameTypes.h"
#include "game/config/ConfigManager.h"
#include "game/world/PoolTables.h"
#include "game/config/WindowConfigs.h"
#include "game/economy/GoldModule.h"
#include "game/economy/OffLineTimeModule.h"
#include "game/ui/offline/UIOffline.h"
#include "game/ui/offline/UIOffline2.h"
#include "game/ui/UI.h"
#include "game/ui/UIComponents.h"
#include "game/world/CompoundModule.h"
#include "support/GameFixture.h"

namespace ringmerge::test {
namespace {

using Offline::UIOffline;
using Offline::UIOffline2;

// Carries no data: the three-choice window only needs to be given some parameter.
struct AnyParameter : IUIPassParameter {};

// Runs both offline windows against a small UI config and an adjustable level-1 attack. The config
// tables and the advert service are shared between tests, so what SetUp changes there TearDown has
// to put back.
class OfflineWindowsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Resources::SetRoot({});
        RegisterGameTypes();
        RegisterUIComponents();
        auto& dict = ConfigManager::Instance().dict;
        // Moves the current table out to put it back later. If there was none, the saved pointer
        // is null and TearDown just erases the entry.
        savedAll = std::move(dict["UIConfig"]);
        auto table = std::make_unique<UIConfig>();
        table->UIWinList = {"UI/UIOffline2", "UI/UIOffline"};
        dict["UIConfig"] = std::move(table);
        // The two-window table is installed before this call, so the UI is set up with that list.
        UI::Instance().InitAllUI();
        // Points into the live config row, so writing through it changes the attack the game
        // reads; the old value is kept for TearDown.
        attack = &LevelOne().Attack;
        savedAttack = *attack;
        // An advert now takes half a second, which leaves time to check the state while it plays.
        adverts.Configure(engine::AdvertMode::AlwaysReady, 0.5f);
    }
    void TearDown() override {
        adverts.Configure(engine::AdvertMode::AlwaysReady);
        *attack = savedAttack;
        auto& dict = ConfigManager::Instance().dict;
        dict.erase("UIConfig");
        if (savedAll) dict["UIConfig"] = std::move(savedAll);
        GameFixture::TearDown();
    }

    // Returns a reference to the row itself and not a copy, since callers need to change the
    // table. A missing row throws, which fails the test with a clear reason.
    static ItemConfigInfo& LevelOne() {
        for (ItemConfigInfo& row : ConfigManager::Instance().GetConfig<ItemConfig>()->tableList)
            if (row.GetKey() == 1) return row;
        throw std::runtime_error("no level-1 row");
    }
    // One level-1 unit on the board and nothing else: the income per second is the level's attack / 6.25.
    void SetAway(double secondsAway, float levelOneAttack) {
        *attack = levelOneAttack;
        CompoundModule& board = Model<CompoundModule>();
        // Every other level is emptied, so the level-1 attack alone decides the income.
        for (int level = 1; level <= CompoundModule::ItemMaxLevel; ++level)
            board.Item(level).SetValue(level == 1 ? 1 : 0);
        board.CurrentCapacityData.SetValue(0);
        // Sets the measured time directly instead of storing a stamp and restarting; fractions of
        // a second are cut off.
        Model<Offline::OffLineTimeModule>().offlineTime = static_cast<int64_t>(secondsAway);
    }
    static void Press(BaseUI& window, const char* path) {
        window.GetNode().Find(path)->GetComponent<engine::Button>()->Press();
    }
    static std::string Text(BaseUI& window, const char* path) {
        return window.GetNode().Find(path)->GetComponent<engine::Text>()->GetText();
    }
    static double Gold() { return Model<PlayerInfo::GoldModule>().Gold.Value(); }
    static double Diamond() { return Model<PlayerInfo::GoldModule>().Diamond.Value(); }
    // Compares addresses, so it is true only while this very window is the one shown.
    static bool Shown(BaseUI& window) { return UI::Instance().GetShowForm<UIOffline2>() == &window; }

    // 15.625 / 6.25 is exactly 2.5 gold per second.
    static constexpr float TwoAndAHalf = 15.625f;
    engine::AdvertService& adverts = engine::AdvertService::Shared();

private:
    std::unique_ptr<ConfigTable> savedAll;
    float* attack = nullptr;
    float savedAttack = 0.0f;
};

TEST_F(OfflineWindowsTest, TheAdvertOfferIsTheFlooredIncomeOfAtMostFiveMinutes) {
    struct Case {
        const char* name;
        double secondsAway;
        double money;
        const char* shown;
    };
    // 61 * 2.5 = 152.5 floors to 152. Three hours are cut to 300 s and so offer the same 750 as
    // five minutes.
    const Case cases[] = {
        {"61 s", 61.0, 152.0, "152"},
        {"five minutes", 300.0, 750.0, "750"},
        {"three hours", 3.0 * 3600.0, 750.0, "750"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetAway(c.secondsAway, TwoAndAHalf);
        UIOffline2& window = *UI::Instance().ShowForm<UIOffline2>();
        EXPECT_EQ(window.money, c.money);
        EXPECT_EQ(window.lb_money->GetText(), c.shown);
        EXPECT_TRUE(Shown(window));
        EXPECT_EQ(window.startNode.Get(), window.GetNode().Find("startNode"));
        // Closes the window so that the next case opens it again and works out its offer from the
        // new values.
        UI::Instance().CloseAllForm();
    }
}

TEST_F(OfflineWindowsTest, NothingToOfferClosesTheWindowAtOnceAndHidesItsBackdrop) {
    SetAway(600.0, 0.00625f);  // 0.001 gold per second: 0.3 gold
    UI& ui = UI::Instance();
    UIOffline2& window = *ui.ShowForm<UIOffline2>();
    EXPECT_EQ(window.money, 0.0);
    EXPECT_EQ(window.lb_money->GetText(), "0");
    // The window object outlives its closing, so the reference can still be read after ShowForm
    // has returned.
    EXPECT_FALSE(window.GetNode().ActiveSelf());
    EXPECT_EQ(ui.GetShowFormCount(), 0);
    EXPECT_FALSE(ui.hieraarchyBgDict[WindowType::Normal]->ActiveSelf());
}

TEST_F(OfflineWindowsTest, TheAdvertButtonPaysOnceTheAdvertCompletesAndCloses) {
    SetAway(61.0, TwoAndAHalf);
    UIOffline2& window = *UI::Instance().ShowForm<UIOffline2>();
    const double before = Gold();
    Press(window, "btnAD");
    // 0.3 s of the 0.5 s advert have passed, so nothing may be paid yet.
    RunFrames(3, 0.1f);
    EXPECT_EQ(Gold(), before);
    EXPECT_TRUE(Shown(window));

    // Showing the window again while the advert plays does not change what that advert pays.
    SetAway(300.0, TwoAndAHalf);
    // Showing it again works out a new offer of 750, but the running advert must still pay the 152
    // fixed when the button was pressed.
    UI::Instance().ShowForm<UIOffline2>();
    // Together with the first three frames this makes 0.7 s, past the end of the advert.
    RunFrames(4, 0.1f);
    EXPECT_EQ(Gold(), before + 152.0);
    EXPECT_FALSE(Shown(window));
    // The window stops counting as shown before its node is switched off, so a few more frames are
    // needed for the node to become inactive.
    RunFrames(5, 0.1f);
    EXPECT_FALSE(window.GetNode().ActiveSelf());
}

TEST_F(OfflineWindowsTest, WithoutAWatchedAdvertOrThroughTheCloseButtonNothingIsPaid) {
    SetAway(61.0, TwoAndAHalf);
    const double before = Gold();
    // Whether no advert is available or the advert fails, the window must stay open so the player
    // can choose again.
    for (engine::AdvertMode mode : {engine::AdvertMode::NeverReady, engine::AdvertMode::Fails}) {
        adverts.Configure(mode, 0.1f);
        UIOffline2& window = *UI::Instance().ShowForm<UIOffline2>();
        Press(window, "btnAD");
        RunFrames(5, 0.1f);
        EXPECT_EQ(Gold(), before);
        EXPECT_TRUE(Shown(window));
    }
    // The loop left the window open, so it is fetched here and not shown anew.
    UIOffline2& window = *UI::Instance().GetForm<UIOffline2>();
    Press(window, "btnClose");
    RunFrames(5, 0.1f);
    EXPECT_EQ(Gold(), before);
    EXPECT_FALSE(window.GetNode().ActiveSelf());
}

TEST_F(OfflineWindowsTest, TheThreeChoiceWindowPaysTheDoubledIncomeTimesTheChosenRatio) {
    // The base offer is 61 * 2.5 * 2 = 305. Doubling comes before the floor; flooring 152.5 first
    // would give 304.
    SetAway(61.0, TwoAndAHalf);
    struct Case {
        const char* button;
        double diamonds;
        double gold;  // paid on top of the 305 offered
        double diamondsAfter;
        bool closes;
    };
    // Closing pays the 305 once, the advert twice (610) and diamonds three times (915). Exactly 50
    // diamonds are enough, 120 leave 70, and 49 pay nothing and keep the window open.
    const Case cases[] = {
        {"btnClose", 0.0, 305.0, 0.0, true},    {"btnAD", 0.0, 610.0, 0.0, true},
        {"btnDiamond", 50.0, 915.0, 0.0, true}, {"btnDiamond", 120.0, 915.0, 70.0, true},
        {"btnDiamond", 49.0, 0.0, 49.0, false},
    };
    UI& ui = UI::Instance();
    const AnyParameter parameter;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.diamonds) + " diamonds");
        // Messages from an earlier case must not count, as only the refused purchase may show one.
        messages.clear();
        Model<PlayerInfo::GoldModule>().Diamond.SetValue(c.diamonds);
        UIOffline& window = *ui.ShowForm<UIOffline>(&parameter);
        EXPECT_EQ(window.money, 305.0);
        EXPECT_EQ(window.lb_money->GetText(), "305");
        EXPECT_EQ(Text(window, "btnAD/lb_adRatio"), "x2");
        EXPECT_EQ(Text(window, "btnDiamond/lb_diamondRatio"), "x3");
        EXPECT_EQ(Text(window, "btnDiamond/lb_diamondCost"), "50");
        // Gold adds up over the cases, so each payment is measured from the balance just before
        // the press.
        const double before = Gold();
        Press(window, c.button);
        // One second of frames covers both the half-second advert and the closing of the window.
        RunFrames(10, 0.1f);
        EXPECT_EQ(Gold(), before + c.gold);
        EXPECT_EQ(Diamond(), c.diamondsAfter);
        EXPECT_EQ(ui.GetShowForm<UIOffline>() == nullptr, c.closes);
        EXPECT_EQ(messages, c.closes ? std::vector<std::string>{} : std::vector<std::string>{"Not much diamonds"});
        // The refused purchase leaves its window open, so it is closed here in any case.
        ui.CloseAllForm();
    }
}

TEST_F(OfflineWindowsTest, TheThreeChoiceWindowNeedsAParameterAndSomethingToOffer) {
    UI& ui = UI::Instance();
    SetAway(61.0, TwoAndAHalf);
    {
        engine::LogCapture log;
        // Without a parameter the window logs one error and closes before filling in its label,
        // although there is income to offer.
        UIOffline& window = *ui.ShowForm<UIOffline>();
        EXPECT_EQ(window.lb_money->GetText(), "");
        EXPECT_EQ(ui.GetShowFormCount(), 0);
        const std::vector<std::string> errors = log.Messages(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        // Only part of the message is compared, so the text around it may change.
        EXPECT_NE(errors[0].find("没有消息内容"), std::string::npos);
    }
    // With no attack there is no income, so even with a parameter the window closes at once.
    SetAway(61.0, 0.0f);
    const AnyParameter parameter;
    UIOffline& window = *ui.ShowForm<UIOffline>(&parameter);
    EXPECT_EQ(window.money, 0.0);
    EXPECT_FALSE(window.GetNode().ActiveSelf());
    EXPECT_EQ(ui.GetShowFormCount(), 0);
}

}  // namespace
}  // namespace ringmerge::test
