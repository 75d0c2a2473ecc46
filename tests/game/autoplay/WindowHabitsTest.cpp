// The built-in player gets back to building whatever window the game shows at battle start: each registered window
// is opened in turn over the offline offer of ten minutes away, and the player must have them out of the way and the
// convoy's materials delivered about as soon as on a battle with no window.
#include "game/autoplay/WindowHabits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/AdvertService.h"
#include "engine/time/WallClock.h"
#include "game/autoplay/GameSession.h"
#include "game/core/App.h"
#include "game/economy/OffLineTimeModule.h"
#include "game/storage/StorageData.h"
#include "game/ui/UI.h"
#include "game/world/CompoundModule.h"
#include "support/GameFixture.h"
#include "support/TempPrefs.h"

namespace ringmerge::test {
namespace {

constexpr double PlaySeconds = 60.0;

struct Outcome {
    int delivered = 0;
    std::vector<std::string> blocking;
    double offlineIncomeTaken = 0.0;
};

// Plays a minute with the player from a fresh save, with `window` opened at battle start and, when `away`, the last
// run ten minutes ago.
Outcome Play(const std::string& window, bool away) {
    engine::WallClock::Set(StartTicks);
    testsupport::TempPrefs prefs;
    if (away) StorageLongData{}.SetLocalValue(Offline::OffLineTimeModule::LastLoginTimeKey, StartTicks - Seconds(600));
    SessionOptions options;
    options.autoplay = true;
    options.seed = 1;
    options.openWindow = window;
    GameSession game(options);
    game.Run(static_cast<long long>(PlaySeconds * GameSession::FramesPerSecond));
    Outcome outcome;
    outcome.offlineIncomeTaken = game.Report().offline_income_taken;
    const CompoundModule& board = *App::Instance().GetModel<CompoundModule>();
    outcome.delivered = board.ExpandLevelData.Value() * 100000 + board.CurrentBuildCountData.Value();
    for (const BaseUI* shown : UI::Instance().showUIList)
        if (shown->windowInfo && shown->windowInfo->mBlockCtrl) outcome.blocking.push_back(shown->GetNode().Name());
    return outcome;
}

std::vector<std::string> RegisteredWindows() {
    engine::WallClock::Set(StartTicks);
    testsupport::TempPrefs prefs;
    GameSession game({});
    game.Run(30);
    std::vector<std::string> names;
    for (const auto& [name, window] : UI::Instance().UIDict)
        names.push_back(name);
    return names;
}

class WindowHabitsTest : public ::testing::Test {
protected:
    void TearDown() override {
        engine::AdvertService::Shared().Configure(engine::AdvertMode::AlwaysReady);
        engine::WallClock::UseSystem();
    }

    static void ExpectBuilding(const Outcome& outcome, const Outcome& free, const std::string& window) {
        EXPECT_TRUE(outcome.blocking.empty()) << window << " left " << outcome.blocking.front() << " shown";
        EXPECT_GE(outcome.delivered, free.delivered * 9 / 10) << "with " << window;
    }
};

TEST_F(WindowHabitsTest, ThePlayerGetsBackToBuildingWhateverWindowOpensAtBattleStart) {
    const Outcome free = Play("", false);
    ASSERT_GT(free.delivered, 0) << "no material was delivered without any window";
    const std::vector<std::string> windows = RegisteredWindows();
    ASSERT_GE(windows.size(), 10u);
    for (const std::string& window : windows) {
        const Outcome outcome = Play(window, true);
        ExpectBuilding(outcome, free, window);
        EXPECT_GT(outcome.offlineIncomeTaken, 0.0) << "the offline offer was not taken with " << window;
    }
}

// Without a ready advert the offer that pays only through one is closed; with a failing one, closed after the try.
TEST_F(WindowHabitsTest, TheOfflineOfferMakesWayWhenAdvertsDoNotPay) {
    for (const engine::AdvertMode mode : {engine::AdvertMode::NeverReady, engine::AdvertMode::Fails}) {
        engine::AdvertService::Shared().Configure(mode);
        const Outcome free = Play("", false);
        const Outcome outcome = Play("", true);
        ExpectBuilding(outcome, free, "the offline offer");
        EXPECT_EQ(outcome.offlineIncomeTaken, 0.0);
    }
}

}  // namespace
}  // namespace ringmerge::test
