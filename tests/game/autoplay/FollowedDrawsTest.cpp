// The seeded game played by the built-in player, its draws gathered every frame both by the list that follows the
// scene and by a walk over the whole scene: the two hold the same frame, through bullets taken from their pools and
// put back, materials carried, unloaded and built into houses that change their look.
#include <gtest/gtest.h>

#include <set>

#include "engine/gfx/DrawList.h"
#include "engine/render/Drawn.h"
#include "engine/time/WallClock.h"
#include "game/autoplay/GameSession.h"
#include "support/GameFixture.h"
#include "support/SameDraws.h"
#include "support/TempPrefs.h"

namespace ringmerge::test {
namespace {

TEST(FollowedDrawsTest, TheFollowedListHoldsWhatAWalkGathersFrameAfterFrame) {
    engine::WallClock::Set(StartTicks);
    testsupport::TempPrefs prefs;
    const engine::Drawn::Scope drawn;
    SessionOptions options;
    options.autoplay = true;
    options.seed = 1;
    GameSession game(options);
    engine::DrawList followed, walked;
    std::set<size_t> partCounts;
    for (int frame = 0; frame < 90 * 60; ++frame) {
        game.Run(1);
        followed.Gather(game.Scene());
        walked.GatherByWalk(game.Scene());
        ASSERT_TRUE(testsupport::SameDraws(followed, walked)) << "frame " << frame;
        partCounts.insert(followed.PartCount());
    }
    // The game went through many states of the board.
    EXPECT_GT(partCounts.size(), 20u);
    engine::WallClock::UseSystem();
}

}  // namespace
}  // namespace ringmerge::test
