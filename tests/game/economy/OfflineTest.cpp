// Offline time: the measure at start, the check against the income, and the stamp routine on the scene's frames.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/log/LogCapture.h"
#include "engine/text/NumberText.h"
#include "game/core/TestArchitecture.h"
#include "game/economy/OffLineTimeModule.h"
#include "game/economy/OfflineTimeSystem.h"
#include "game/economy/ProduceSecModule.h"
#include "game/storage/LocalSave.h"
#include "game/storage/StorageData.h"
#include "support/GameFixture.h"

namespace ringmerge::test {
namespace {

using Offline::OffLineTimeModule;
using Offline::OfflineTimeSystem;

// Writes the stamp a previous run would have left, so it has to be called before the game or
// architecture is built.
void StoreStamp(int64_t ticks) {
    LocalSave::SetString("SaveLastLoginTime", engine::FormatInt64(ticks));
}

// An income source the test sets, in place of the board.
class FixedIncome : public IProduceSpeedSec {
public:
    double ProduceSpeedSec(ProduceSecModule&) override { return perSecond; }
    double perSecond = 0.0;
};

// The offline pieces alone, on an architecture whose income the test chooses.
class OfflineCheckTest : public ArchitectureFixture {
protected:
    void SetUp() override { engine::WallClock::Set(StartTicks); }
    void TearDown() override {
        ArchitectureFixture::TearDown();
        engine::WallClock::UseSystem();
    }
    // Builds a fresh architecture. The registrations must be in place before Arch() is called,
    // since that call creates the models and systems, and the time away is measured at that point.
    void Launch() {
        TestArchitecture::Reset();
        TestArchitecture::registrations = [this](TestArchitecture& arch) {
            arch.RegisterUtility(std::make_unique<StorageLongData>());
            // The model gets a pointer to the fixture's income and not a copy, so the fixture
            // stays the owner and a test controls the rate through perSecond.
            arch.RegisterModel(std::make_unique<ProduceSecModule>(&income));
            arch.RegisterModel(std::make_unique<OffLineTimeModule>());
            arch.RegisterSystem(std::make_unique<OfflineTimeSystem>());
        };
        Arch();
    }
    testsupport::TempPrefs prefs;
    engine::Scene scene;
    FixedIncome income;
};

TEST_F(OfflineCheckTest, MoreThanAMinuteAwayWithAnEarningBoardIsOffline) {
    struct Case {
        const char* name;
        double secondsAway;  // before the stamp's clock; NaN for no stamp
        double perSecond;
        int64_t offlineTime;
        bool offline;
    };
    const double noStamp = std::nan("");
    const Case cases[] = {
        {"first run", noStamp, 2.5, 0, false},
        {"a minute exactly", 60.0, 2.5, 60, false},
        {"just under 61 s truncates", 60.9, 2.5, 60, false},
        {"61 s", 61.0, 2.5, 61, true},
        {"61 s with an idle board", 61.0, 0.0, 61, false},
        {"three hours", 3.0 * 3600.0, 0.001, 10800, true},
        {"clock set back", -30.0, 2.5, -30, false},
        {"clock set back under a second truncates to 0", -0.5, 2.5, 0, false},
    };
    for (const Case& c : cases) {
        // Without this, the stamp of an earlier case would remain and a case with no stamp would
        // not be a first run.
        prefs.Store().DeleteAll();
        // 60.9 s is stored as that many ticks before the start, and whole seconds are measured, so
        // it becomes 60 and does not pass the limit.
        if (!std::isnan(c.secondsAway)) StoreStamp(StartTicks - Seconds(c.secondsAway));
        income.perSecond = c.perSecond;
        Launch();
        EXPECT_EQ(Arch().GetModel<OffLineTimeModule>()->offlineTime, c.offlineTime) << c.name;
        // Being offline takes more than 60 whole seconds and an income above zero: 61 s at 2.5
        // passes, while 60 s at 2.5 and 61 s at 0 do not.
        EXPECT_EQ(Arch().GetSystem<OfflineTimeSystem>()->CheckOfflineInfo(), c.offline) << c.name;
    }
}

TEST_F(OfflineCheckTest, TheOfferIsTheIncomeOfTheTimeAwayUpToFiveMinutes) {
    struct Case {
        double secondsAway;
        double perSecond;
        double offeredGold;  // what the offline window shows: the floor of the income
    };
    // 61 * 2.5 = 152.5 floors to 152. Three hours count as 300 s, giving 750, and ten minutes at
    // 0.001 give 300 * 0.001 = 0.3, so nothing is offered.
    for (const Case c : {Case{61.0, 2.5, 152}, {3.0 * 3600.0, 2.5, 750}, {600.0, 0.001, 0}}) {
        prefs.Store().DeleteAll();
        StoreStamp(StartTicks - Seconds(c.secondsAway));
        income.perSecond = c.perSecond;
        Launch();
        EXPECT_EQ(std::floor(Arch().GetSystem<OfflineTimeSystem>()->OfflineIncome()), c.offeredGold) << c.secondsAway;
    }
}

TEST_F(OfflineCheckTest, TheTimeAwayIsMeasuredOnceAtStart) {
    StoreStamp(StartTicks - Seconds(100));
    Launch();
    OffLineTimeModule& module = *Arch().GetModel<OffLineTimeModule>();
    engine::WallClock::Advance(50.0);
    // The field keeps the 100 s found at start, while GetOfflineTime measures again and includes
    // the 50 s that have passed since.
    EXPECT_EQ(module.offlineTime, 100);
    EXPECT_EQ(module.GetOfflineTime(), 150);
}

class OfflineStampTest : public GameFixture {
protected:
    OffLineTimeModule& Module() { return Model<OffLineTimeModule>(); }
    // The fallback text "absent" tells a missing stamp from a stored one.
    std::string StoredStamp() { return LocalSave::GetString("SaveLastLoginTime", "absent"); }
};

TEST_F(OfflineStampTest, StampsTheWallClockEveryTwoSecondsOfScaledTime) {
    const int64_t previousRun = StartTicks - Seconds(1000);
    StoreStamp(previousRun);
    // Creating the game starts the stamp routine, so the old stamp has to be stored before this.
    Game();
    // At double speed a frame of 0.25 s counts as 0.5 s, so the two-second interval takes four
    // frames.
    engine::Time::SetTimeScale(2.0f);
    // Running frames does not move the wall clock in these tests; the stamp shows the time set
    // here, while game time only decides when it is written.
    engine::WallClock::Advance(5.0);
    // 1.5 s of game time: quitting now would leave the previous run's stamp.
    RunFrames(3, 0.25f);
    EXPECT_EQ(Module().LastLoginTime.Value(), previousRun);
    RunFrames(1, 0.25f);
    EXPECT_EQ(Module().LastLoginTime.Value(), StartTicks + Seconds(5));
    EXPECT_EQ(StoredStamp(), engine::FormatInt64(StartTicks + Seconds(5)));

    engine::WallClock::Advance(7.0);
    RunFrames(3, 0.25f);
    // The interval starts again after each stamp: three more frames are 1.5 s, so the old stamp
    // still stands.
    EXPECT_EQ(Module().LastLoginTime.Value(), StartTicks + Seconds(5));
    RunFrames(1, 0.25f);
    // The clock was moved by 5 s and then by 7 s, so the second stamp lies 12 s after the start.
    EXPECT_EQ(StoredStamp(), engine::FormatInt64(StartTicks + Seconds(12)));
    EXPECT_EQ(Module().offlineTime, 1000) << "measured at start only";
}

TEST_F(OfflineStampTest, TheNextLaunchMeasuresFromTheLastStamp) {
    Game();
    EXPECT_EQ(Module().offlineTime, 0) << "no stamp on the first run";
    // Four frames of 0.5 s reach the interval once, so the stamp holds the start time.
    RunFrames(4, 0.5f);
    engine::WallClock::Advance(1.5);
    RunFrames(2, 0.5f);  // quit before the next stamp
    engine::WallClock::Advance(90.0);
    Restart();
    // The last stamp was made before both clock moves: 1.5 + 90 = 91.5 s, cut to 91.
    EXPECT_EQ(Module().offlineTime, 91);
}

TEST_F(OfflineStampTest, TheStampEndsWithTheGameThatStartedIt) {
    Game();
    App::Reset();
    // Four seconds of frames would be enough for two stamps if the routine were still running.
    RunFrames(8, 0.5f);
    EXPECT_EQ(StoredStamp(), "absent");
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

TEST(OfflineStamp, WithoutASceneTheGameStartsAndWarnsThatItCannotStamp) {
    // This test uses no fixture, so there is no scene to run the routine; it brings its own
    // preferences to keep its storage apart.
    testsupport::TempPrefs prefs;
    engine::LogCapture capture;
    // Drops any game left from before, so that the Instance call below starts a new one while the
    // log is being captured.
    App::Reset();
    EXPECT_NE(App::Instance().GetModel<OffLineTimeModule>(), nullptr);
    App::Reset();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning,
                                 "[Offline.OfflineTimeSystem]:no scene runs routines; the offline time is not stamped "
                                 "in this run"));
}

}  // namespace
}  // namespace ringmerge::test
