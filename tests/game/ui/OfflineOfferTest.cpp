// The offline offer at battle start: the main window opens it after time away, and every payout of the offline
// windows sends a gold burst from the window to the coin counter.
#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "engine/scene/Node.h"
#include "game/economy/GoldModule.h"
#include "game/economy/OffLineTimeModule.h"
#include "game/ui/offline/UIOffline.h"
#include "game/ui/offline/UIOffline2.h"
#include "game/ui/UI.h"
#include "game/ui/UIEffect.h"
#include "game/ui/Win_CoinWindow.h"
#include "game/ui/Win_MainWindow.h"

namespace ringmerge::test {
namespace {

class OfflineOfferTest : public WindowFixture {
protected:
    // The battle windows, in their start-up order.
    void ShowBattleWindows() {
        UI& ui = UI::Instance();
        effect = ui.ShowForm<UIEffect>();
        ui.ShowForm<Win_CoinWindow>();
        ui.ShowForm<Win_MainWindow>();
    }
    size_t PiecesInFlight() const { return effect->goldEffect->flyPool->GetList.size(); }
    static void SetAway(int64_t seconds) { Model<Offline::OffLineTimeModule>().offlineTime = seconds; }

    UIEffect* effect = nullptr;
};

TEST_F(OfflineOfferTest, TheMainWindowOpensTheOfferOnlyAfterMoreThanAMinuteAway) {
    SetAway(60);
    ShowBattleWindows();
    EXPECT_EQ(UI::Instance().GetShowForm<Offline::UIOffline2>(), nullptr);

    UI::Instance().CloseForm<Win_MainWindow>();
    SetAway(61);
    UI::Instance().ShowForm<Win_MainWindow>();
    EXPECT_NE(UI::Instance().GetShowForm<Offline::UIOffline2>(), nullptr);
}

TEST_F(OfflineOfferTest, TheWatchedAdvertPaysAndSendsABurstToTheCounter) {
    SetAway(300);
    ShowBattleWindows();
    auto* offer = UI::Instance().GetShowForm<Offline::UIOffline2>();
    ASSERT_NE(offer, nullptr);
    // One level-1 unit earns 2 / 6.25 gold a second, in single precision just under 0.32: floor(95.99…).
    EXPECT_DOUBLE_EQ(offer->money, 95.0);
    Press(*offer, "btnAD");
    EXPECT_EQ(PiecesInFlight(), 0u);
    RunFrames(2, Frame);
    EXPECT_DOUBLE_EQ(Model<PlayerInfo::GoldModule>().Gold.Value(), 95.0);
    EXPECT_EQ(PiecesInFlight(), 10u);
    RunFrames(60, Frame);
    EXPECT_EQ(PiecesInFlight(), 0u);
}

TEST_F(OfflineOfferTest, EveryChoiceOfTheThreeChoiceWindowSendsABurst) {
    ShowBattleWindows();
    SetAway(300);
    Model<PlayerInfo::GoldModule>().Diamond.SetValue(50.0);
    const char* const buttons[] = {"btnClose", "btnDiamond"};
    struct AnyParameter : IUIPassParameter {};
    const AnyParameter parameter;
    for (const char* button : buttons) {
        SCOPED_TRACE(button);
        auto& window = *UI::Instance().ShowForm<Offline::UIOffline>(&parameter);
        Press(window, button);
        EXPECT_EQ(PiecesInFlight(), 10u);
        RunFrames(60, Frame);
        EXPECT_EQ(PiecesInFlight(), 0u);
    }
}

}  // namespace
}  // namespace ringmerge::test
