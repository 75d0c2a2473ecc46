// Headless runs from the start scene: the same seed plays the same game, and a second run goes on from the save of
// the first.
#include "game/autoplay/GameSession.h"

#include <gtest/gtest.h>

#include "engine/time/WallClock.h"
#include "game/autoplay/UnknownWindowError.h"
#include "game/core/GameManager.h"
#include "game/ui/UI.h"
#include "game/ui/spin/UISpin.h"
#include "support/GameFixture.h"
#include "support/TempPrefs.h"

namespace ringmerge::test {
namespace {

class GameSessionTest : public ::testing::Test {
protected:
    void SetUp() override { engine::WallClock::Set(StartTicks); }
    void TearDown() override { engine::WallClock::UseSystem(); }

    static PlayReport Play(double minutes, bool autoplay) {
        GameSession game({autoplay, 7, "", false});
        game.Run(static_cast<long long>(minutes * 3600.0));
        return game.Report();
    }
};

void ExpectSameGame(const PlayReport& a, const PlayReport& b) {
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.gold, b.gold);
    EXPECT_EQ(a.diamonds, b.diamonds);
    EXPECT_EQ(a.item_count, b.item_count);
    EXPECT_EQ(a.max_level, b.max_level);
    EXPECT_EQ(a.expand_level, b.expand_level);
    EXPECT_EQ(a.capacity_level, b.capacity_level);
    EXPECT_EQ(a.income_level, b.income_level);
    EXPECT_EQ(a.spins, b.spins);
    EXPECT_EQ(a.fly_rewards_taken, b.fly_rewards_taken);
}

TEST_F(GameSessionTest, TheSameSeedPlaysTheSameGame) {
    PlayReport first;
    {
        testsupport::TempPrefs prefs;
        first = Play(2.0, true);
    }
    engine::WallClock::Set(StartTicks);
    testsupport::TempPrefs prefs;
    const PlayReport second = Play(2.0, true);
    ExpectSameGame(first, second);
    EXPECT_GT(first.item_count, 1) << "the player bought nothing in two minutes";
}

TEST_F(GameSessionTest, ASecondRunGoesOnFromTheSaveOfTheFirst) {
    testsupport::TempPrefs prefs;
    const PlayReport first = Play(2.0, true);
    prefs.Reopen();
    const PlayReport second = Play(1.0 / 60.0, false);
    EXPECT_EQ(second.item_count, first.item_count);
    EXPECT_EQ(second.max_level, first.max_level);
    EXPECT_EQ(second.income_level, first.income_level);
    // Gold is kept to 15 significant digits in the store.
    EXPECT_GE(second.gold, first.gold * (1.0 - 1e-14));
}

TEST_F(GameSessionTest, AnUnknownWindowToOpenIsRefusedByName) {
    testsupport::TempPrefs prefs;
    GameSession game({false, 1, "UINoSuchWindow", false});
    EXPECT_THROW(game.Run(30), UnknownWindowError);
}

TEST_F(GameSessionTest, TheWheelOpensAtBattleStartWhenAsked) {
    testsupport::TempPrefs prefs;
    GameSession game({false, 1, "UISpin", false});
    game.Run(30);
    EXPECT_EQ(GameManager::Instance().State(), GameState::Battle);
    EXPECT_NE(UI::Instance().GetShowForm<UISpin>(), nullptr);
}

}  // namespace
}  // namespace ringmerge::test
