// Timed buffs: granting time from the end or from now, running on the wall clock across restarts, untracked types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/text/NumberText.h"
#include "game/economy/BuffModule.h"
#include "game/economy/BuffSystem.h"
#include "game/storage/LocalSave.h"
#include "support/GameFixture.h"

namespace ringmerge::test {
namespace {

using Buff::AddBuffTimeCommand;
using Buff::BuffModule;
using Buff::BuffSystem;
using Buff::BuffType;

// Grants go through the command and reads through the model and system, so the tests take the same
// route as game code.
class BuffTest : public GameFixture {
protected:
    void AddBuff(BuffType type, float seconds) {
        Game().SendParameterCommand<AddBuffTimeCommand>({type, seconds}, true);
    }
    // The end is an absolute wall-clock tick, which is why it can be compared with StartTicks plus
    // a duration.
    int64_t EndOf(BuffType type) { return Model<BuffModule>().GetBuffInfoByType(type)->BuffEndTime(); }
    bool Active(BuffType type) { return System<BuffSystem>().CheckBuffIsActive(type); }
};

TEST_F(BuffTest, AnExpiredBuffStartsNowAndAnActiveOneIsExtendedFromItsEnd) {
    // Stores an end one day in the past as tick text; the restart is needed for the game to load
    // it.
    LocalSave::SetString("buff_Speed", engine::FormatInt64(StartTicks - Seconds(86400)));
    Restart();
    EXPECT_FALSE(Active(BuffType::Speed));

    AddBuff(BuffType::Speed, 60.0f);
    EXPECT_EQ(EndOf(BuffType::Speed), StartTicks + Seconds(60));
    engine::WallClock::Advance(10.0);
    AddBuff(BuffType::Speed, 60.0f);
    // Ten seconds of the first minute have passed, yet the new minute is added to the old end: 60
    // + 60 = 120 s after the start, not 10 + 60 = 70.
    EXPECT_EQ(EndOf(BuffType::Speed), StartTicks + Seconds(120));
    EXPECT_EQ(LocalSave::GetString("buff_Speed"), engine::FormatInt64(StartTicks + Seconds(120)));
    EXPECT_EQ(EndOf(BuffType::Boost), 0) << "other buffs are untouched";
}

TEST_F(BuffTest, ABuffRunsOnTheWallClockAcrossARestartAndEndsAtItsEndTick) {
    AddBuff(BuffType::Boost, 30.0f);
    Restart();
    // The wall clock has moved 29 of the 30 granted seconds, so the buff loaded after the restart
    // has one second left.
    engine::WallClock::Advance(29.0);
    EXPECT_TRUE(Active(BuffType::Boost));
    EXPECT_FALSE(Active(BuffType::AutoCollect));
    engine::WallClock::Advance(1.0);
    EXPECT_EQ(engine::WallClock::Now(), EndOf(BuffType::Boost));
    EXPECT_FALSE(Active(BuffType::Boost)) << "the end tick itself is inactive";

    // Expired while the game was closed: the next grant starts from now, not from the old end.
    engine::WallClock::Advance(3600.0);
    Restart();
    AddBuff(BuffType::Boost, 60.0f);
    // More than an hour past the old end, adding to that end would give a buff that is already
    // over, so the grant counts from the current time.
    EXPECT_EQ(EndOf(BuffType::Boost), engine::WallClock::Now() + Seconds(60));
}

TEST_F(BuffTest, TrackedTypesHaveTheSourcesRatioAndAnUntrackedOneIsWarnedAboutAndCannotBeGranted) {
    BuffSystem& buffs = System<BuffSystem>();
    EXPECT_EQ(buffs.GetBuffRatio(BuffType::Boost), 1.0f);
    EXPECT_EQ(buffs.GetBuffRatio(BuffType::Speed), 0.25f);
    EXPECT_EQ(buffs.GetBuffRatio(BuffType::AutoCollect), 1.0f);

    engine::LogCapture capture;
    EXPECT_FALSE(Active(BuffType::Capacity));
    EXPECT_EQ(buffs.GetBuffRatio(BuffType::Capacity), 0.0f);
    AddBuff(BuffType::Capacity, 60.0f);
    // The activity check, the ratio query and the grant each log this warning once, which makes
    // three.
    EXPECT_EQ(capture.Messages(engine::LogLevel::Warning),
              std::vector<std::string>(3, "buffType:Capacity is not find"));
    // The refused grant must not leave a stored end behind either.
    EXPECT_FALSE(LocalSave::HasKey("buff_Capacity"));
}

}  // namespace
}  // namespace ringmerge::test
