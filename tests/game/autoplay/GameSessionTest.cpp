// Headless runs from the start scene: the same seed plays the same game, a second run goes on from the save of the
// first on a clock that never goes back, time away is paid through the offline offer, and the timeline's rows agree
// with the report; what matters reaches the disk at once and ticking gold within a second.
#include "game/autoplay/GameSession.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/text/NumberText.h"
#include "engine/time/WallClock.h"
#include "game/autoplay/SaveClock.h"
#include "game/autoplay/WindowHabits.h"
#include "game/autoplay/UnknownWindowError.h"
#include "game/core/App.h"
#include "game/core/GameManager.h"
#include "game/economy/GoldModule.h"
#include "game/economy/OffLineTimeModule.h"
#include "game/world/BoardCommands.h"
#include "game/world/WorldGoldEffect.h"
#include "game/ui/offline/UIOffline2.h"
#include "game/storage/StorageData.h"
#include "game/ui/UI.h"
#include "game/ui/flygold/UIFlyGoldGif.h"
#include "game/ui/flygold/UIFlyReward.h"
#include "game/ui/spin/UISpin.h"
#include "game/world/CollectBuildView.h"
#include "game/world/CompoundModule.h"
#include "game/world/LoadComponent.h"
#include "game/world/WorldView.h"
#include "support/GameFixture.h"
#include "support/TempPrefs.h"

namespace ringmerge::test {
namespace {

SessionOptions Options(bool autoplay, double awaySeconds = 0.0) {
    SessionOptions options;
    options.autoplay = autoplay;
    options.seed = 7;
    options.awaySeconds = awaySeconds;
    return options;
}

class GameSessionTest : public ::testing::Test {
protected:
    void SetUp() override { engine::WallClock::Set(StartTicks); }
    void TearDown() override { engine::WallClock::UseSystem(); }

    static PlayReport Play(double minutes, const SessionOptions& options) {
        GameSession game(options);
        game.Run(static_cast<long long>(minutes * 3600.0));
        return game.Report();
    }
    static PlayReport Play(double minutes, bool autoplay) { return Play(minutes, Options(autoplay)); }

    // The time away the game measured at this start, from a run of a few frames.
    static int64_t TimeAwayAtStart(double awaySeconds = 0.0) {
        GameSession game(Options(false, awaySeconds));
        game.Run(3);
        return App::Instance().GetModel<Offline::OffLineTimeModule>()->offlineTime;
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

// The stored text of `key` as another process would read it from the file now.
std::string OnDisk(const std::filesystem::path& save, const char* key) {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* row = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &row, nullptr);
        sqlite3_bind_text(row, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(row) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        sqlite3_finalize(row);
    }
    sqlite3_close(db);
    return value;
}

TEST_F(GameSessionTest, APurchaseIsOnDiskAtItsFrameEndAndTickingGoldWithinASecond) {
    testsupport::TempPrefs prefs;
    GameSession game(Options(false));
    game.Run(120);
    App& app = App::Instance();
    BindableProperty<double>& gold = app.GetModel<PlayerInfo::GoldModule>()->Gold;
    gold.SetValue(1e6);
    app.SendCommand<Command_AddItem>();
    game.Frame(GameSession::FrameTime);
    EXPECT_EQ(OnDisk(prefs.Path(), "P195_GeneratorCountData"), "2");
    EXPECT_EQ(OnDisk(prefs.Path(), "Player_Gold_World_0"), engine::FormatDouble15(gold.Value()));

    // Gold credited by hits at every frame of real time: a commit at most once a second, and none later than that.
    std::set<std::string> stored;
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(2300)) {
        WorldGoldEffect::ShowGoldEffect(1.0, {});
        game.Frame(GameSession::FrameTime);
        stored.insert(OnDisk(prefs.Path(), "Player_Gold_World_0"));
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    EXPECT_GE(stored.size(), 3u) << "ticking gold waited longer than a second";
    EXPECT_LE(stored.size(), 4u) << "ticking gold was committed more often than once a second";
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

// A headless run plays faster than the real clock: the next run, started when the real clock is still behind the
// save, goes on from the save's stamp, so it sees no time away at all, never a negative one.
TEST_F(GameSessionTest, ChainedRunsNeverSeeTimeGoBack) {
    testsupport::TempPrefs prefs;
    Play(3.0, false);
    const int64_t stamp = SaveClock::LatestStamp();
    EXPECT_GE(stamp, StartTicks + Seconds(178.0));
    engine::WallClock::Set(StartTicks + Seconds(10.0));
    const int64_t away = TimeAwayAtStart();
    EXPECT_GE(away, 0);
    EXPECT_LE(away, 2);
    EXPECT_EQ(SaveClock::StartTicks(StartTicks, 0.0), SaveClock::LatestStamp()) << "the second run stamped no later";
}

// A run in real time (a window) after a headless one starts from the save's clock, then follows the machine's pace.
TEST_F(GameSessionTest, ARealTimeRunAfterAHeadlessOneStartsFromTheSavesClock) {
    testsupport::TempPrefs prefs;
    engine::WallClock::UseSystem();
    Play(3.0, false);
    const int64_t stamp = SaveClock::LatestStamp();
    ASSERT_GT(stamp, engine::WallClock::Now() + Seconds(60.0)) << "the headless run did not run ahead of the machine";
    SessionOptions options = Options(false);
    options.realTime = true;
    GameSession game(options);
    EXPECT_FALSE(engine::WallClock::IsSet());
    EXPECT_GE(engine::WallClock::Now(), stamp);
    for (int frame = 0; frame < 3; ++frame)
        game.Frame(GameSession::FrameTime);
    const int64_t away = App::Instance().GetModel<Offline::OffLineTimeModule>()->offlineTime;
    EXPECT_GE(away, 0);
    EXPECT_LE(away, 2);
}

TEST_F(GameSessionTest, TimeAwayOpensTheOfflineOfferAndThePlayerTakesIt) {
    testsupport::TempPrefs prefs;
    const PlayReport first = Play(2.0, true);
    EXPECT_EQ(first.offline_income_taken, 0.0);
    engine::WallClock::Set(StartTicks);
    GameSession game(Options(true, 120.0));
    game.Run(1);
    const int64_t away = App::Instance().GetModel<Offline::OffLineTimeModule>()->offlineTime;
    EXPECT_GE(away, 120);
    EXPECT_LE(away, 122);
    // The largest rise of gold in one frame: the claim's payment.
    double largestRise = 0.0;
    for (int frame = 0; frame < 5 * GameSession::FramesPerSecond; ++frame) {
        const double before = game.Report().gold;
        game.Run(1);
        largestRise = std::max(largestRise, game.Report().gold - before);
    }
    const PlayReport report = game.Report();
    EXPECT_EQ(report.offline_income_taken, std::floor(first.income_per_sec * static_cast<double>(away)));
    EXPECT_GE(largestRise, report.offline_income_taken) << "the claimed gold was not paid";
    EXPECT_EQ(UI::Instance().GetShowForm<Offline::UIOffline2>(), nullptr);
}

// A finger's tap where the UI camera shows the button, as a person's click reaches the game.
void Tap(GameSession& game, const engine::Button& button) {
    const engine::Vector3 screen = UI::Instance().UICamera()->WorldToScreenPoint(button.GetNode().Position());
    engine::Input::QueueTouch(0, engine::Input::TouchEvent::Down, {screen.x, screen.y});
    game.Run(2);
    engine::Input::QueueTouch(0, engine::Input::TouchEvent::Up, {screen.x, screen.y});
    game.Run(2);
}

engine::Button& ButtonOf(BaseUI& window, std::string_view name) {
    engine::Button* button = WindowHabits::ButtonIn(window.GetNode(), name);
    if (!button) throw std::runtime_error("no button " + std::string(name));
    return *button;
}

// Without the built-in player the report counts what a person's taps took: the offline offer's plain claim, the
// wheel's free spin and a flying reward taken through its advert.
TEST_F(GameSessionTest, APersonsTapsAreCountedAsThePlayersAre) {
    testsupport::TempPrefs prefs;
    Play(1.0, false);
    engine::WallClock::Set(StartTicks);
    GameSession game(Options(false, 120.0));
    game.Run(60);
    auto* offer = UI::Instance().GetShowForm<Offline::UIOffline2>();
    ASSERT_NE(offer, nullptr);
    const double offered = offer->money;
    EXPECT_GT(offered, 0.0);
    Tap(game, ButtonOf(*offer, "btnAD"));
    game.Run(10);
    EXPECT_EQ(UI::Instance().GetShowForm<Offline::UIOffline2>(), nullptr);

    UISpin* wheel = UI::Instance().ShowForm<UISpin>();
    ASSERT_NE(wheel, nullptr);
    game.Run(30);
    Tap(game, ButtonOf(*wheel, "btnFree"));
    game.Run(5 * GameSession::FramesPerSecond);
    UI::Instance().CloseForm<UISpin>();

    FlyGold::UIFlyGoldGif* flying = UI::Instance().GetShowForm<FlyGold::UIFlyGoldGif>();
    ASSERT_NE(flying, nullptr);
    for (int second = 0; second < 120 && !flying->IsIconFlying(); ++second)
        game.Run(GameSession::FramesPerSecond);
    ASSERT_TRUE(flying->IsIconFlying());
    Tap(game, *flying->flyReward->GetNode().GetComponent<engine::Button>());
    auto* reward = UI::Instance().GetShowForm<FlyGold::UIFlyReward>();
    ASSERT_NE(reward, nullptr);
    game.Run(30);
    Tap(game, ButtonOf(*reward, "btnAD"));
    game.Run(10);

    const PlayReport report = game.Report();
    EXPECT_EQ(report.offline_income_taken, offered);
    EXPECT_EQ(report.spins, 1);
    EXPECT_EQ(report.fly_rewards_taken, 1);
    EXPECT_NE(report.ToLine().find("1 flying rewards, 1 spins"), std::string::npos) << report.ToLine();
}

// An older build moved the save's clock with game time, so its stamps may lie hours ahead of the real clock.
TEST_F(GameSessionTest, ASaveStampedInTheFutureStartsAtItsStamp) {
    testsupport::TempPrefs prefs;
    const int64_t future = StartTicks + Seconds(4.0 * 3600.0);
    StorageLongData{}.SetLocalValue(Offline::OffLineTimeModule::LastLoginTimeKey, future);
    EXPECT_EQ(TimeAwayAtStart(), 0);
    EXPECT_GE(SaveClock::LatestStamp(), future);
    engine::WallClock::Set(StartTicks);
    EXPECT_GE(TimeAwayAtStart(90.0), 90);
}

// Each row's accounts add up: a fresh save's gold is what was earned less what was spent, the sources make up the
// earnings, and the last minute's flow is the difference of two rows.
TEST_F(GameSessionTest, TheTimelineHasARowPerGameMinuteAgreeingWithTheReportAndItsAccountsAddUp) {
    testsupport::TempPrefs prefs;
    SessionOptions options = Options(true);
    options.timeline = prefs.Path().parent_path() / "timeline.csv";
    const PlayReport report = Play(4.0, options);
    std::ifstream file(options.timeline);
    std::string line;
    std::getline(file, line);
    EXPECT_EQ(line, PlayReport::CsvHeader());
    std::vector<std::string> columns;
    for (std::istringstream header(line); std::getline(header, line, ',');)
        columns.push_back(line);
    std::vector<std::string> rows;
    std::vector<std::map<std::string, double>> values;
    while (std::getline(file, line)) {
        rows.push_back(line);
        std::map<std::string, double>& row = values.emplace_back();
        std::istringstream cells(line);
        for (const std::string& column : columns) {
            std::string cell;
            std::getline(cells, cell, ',');
            row[column] = std::stod(cell);
        }
    }
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows.back(), report.ToCsvRow());
    double earnedBefore = 0.0;
    for (size_t minute = 1; minute <= rows.size(); ++minute) {
        std::map<std::string, double>& row = values[minute - 1];
        EXPECT_EQ(row["game_seconds"], 60.0 * static_cast<double>(minute));
        double units = 0.0;
        for (size_t level = 1; level <= PlayReport::UnitLevels; ++level)
            units += row["units_" + std::to_string(level)];
        EXPECT_EQ(units, row["item_count"]);
        const double earned = row["gold_earned"];
        EXPECT_NEAR(earned - row["gold_spent"], row["gold"], 1e-9 * earned) << "minute " << minute;
        const double sources = row["gold_earned_board"] + row["gold_earned_site"] + row["gold_earned_reward"] +
                               row["gold_earned_offline"] + row["gold_earned_wheel"] + row["gold_earned_other"];
        EXPECT_NEAR(sources, earned, 1e-9 * earned);
        EXPECT_NEAR(row["gold_per_minute"], earned - earnedBefore, 1e-9 * earned);
        earnedBefore = earned;
    }
    // By the fourth minute the convoy has unloaded at the station and the player has watched adverts.
    EXPECT_GT(report.gold_earned_site, 0.0);
    EXPECT_GT(report.gold_earned_board, 0.0);
    EXPECT_GT(report.gold_spent, 0.0);
    EXPECT_GT(report.adverts_watched, 0);
}

TEST_F(GameSessionTest, AnUnwritableTimelineIsRefusedByPath) {
    testsupport::TempPrefs prefs;
    SessionOptions options = Options(false);
    options.timeline = prefs.Path().parent_path() / "no-such-folder" / "timeline.csv";
    try {
        GameSession game(options);
        FAIL() << "the session started without its timeline";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("no-such-folder/timeline.csv"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(engine::WallClock::IsSet());
}

// Late in a long game, at the top capacity level with every purchase affordable, the player asks only what the rules
// allow: nothing is logged as an error.
TEST_F(GameSessionTest, ALateGameLogsNoErrorUnderEitherStrategy) {
    for (const Strategy strategy : {Strategy::Flow, Strategy::Order}) {
        engine::WallClock::Set(StartTicks);
        testsupport::TempPrefs prefs;
        const std::string board(App::SaveKey);
        StorageIntData ints;
        for (const auto& [key, value] : {std::pair{"_CurrentCapacityData", 9}, {"_IncomeCountData", 120},
                                         {"_GeneratorCountData", 600}, {"_CompoundCountData", 400},
                                         {"_MaxCompoundID", 8}, {"_Item8_Count", 6}, {"_Item7_Count", 2}})
            ints.SetLocalValue(board + key, value);
        StorageDoubleData{}.SetLocalValue("Player_Gold_World_0", 1.0e12);
        SessionOptions options = Options(true);
        options.strategy = strategy;
        const engine::LogCapture log;
        const PlayReport report = Play(3.0, options);
        EXPECT_EQ(report.capacity_level, 9);
        EXPECT_GT(report.item_count, 8) << "the player bought nothing";
        const std::vector<std::string> errors = log.Messages(engine::LogLevel::Error);
        EXPECT_TRUE(errors.empty()) << errors.size() << " errors, the first: " << errors.front();
    }
}

// Every table is loaded before anything asks for it: a fresh start through the loading states to the battle, drawn
// reports included, warns of nothing.
TEST_F(GameSessionTest, AStartWarnsOfNothing) {
    testsupport::TempPrefs prefs;
    const engine::LogCapture log;
    GameSession game(Options(false));
    game.Run(2);
    game.Report();
    game.Run(60);
    EXPECT_EQ(GameManager::Instance().State(), GameState::Battle);
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning), std::vector<std::string>{});
}

// At the last site, whose need is met, the pile goes into the site first and the load gauge is worked off after it:
// the player holds until the gauge is empty, so that the convoy never leaves the station with a load standing that
// no pile carries (it would keep the collector from picking up).
TEST_F(GameSessionTest, AtTheLastSiteThePlayerHoldsUntilTheLoadGaugeIsEmpty) {
    testsupport::TempPrefs prefs;
    const std::string board(App::SaveKey);
    StorageIntData ints;
    for (const auto& [key, value] : {std::pair{"_ExpandLevelData", 9}, {"_CurrentBuildCountData", 6000},
                                     {"_CurrentCapacityData", 9}, {"_IncomeCountData", 120}, {"_MaxCompoundID", 8},
                                     {"_Item8_Count", 6}, {"_Item7_Count", 2}})
        ints.SetLocalValue(board + key, value);
    GameSession game(Options(true));
    int visits = 0;
    int leftWithLoad = 0;
    bool wasAtStation = false;
    for (int frame = 0; frame < 120 * GameSession::FramesPerSecond; ++frame) {
        game.Frame(GameSession::FrameTime);
        const LoadComponent* load = game.Scene().FindComponent<LoadComponent>();
        const CollectBuildView* station = load && load->World() ? load->World()->CollectBuildView : nullptr;
        if (!station) continue;
        const int gauge = App::Instance().GetModel<CompoundModule>()->CurrentLoadMaterialCountData.Value();
        const bool atStation = station->IsBuilding();
        if (wasAtStation && !atStation) {
            ++visits;
            if (gauge > static_cast<int>(station->CollectMaterialViewList().size())) ++leftWithLoad;
        }
        wasAtStation = atStation;
    }
    EXPECT_GT(visits, 1);
    EXPECT_EQ(leftWithLoad, 0) << "of " << visits << " visits";
    EXPECT_GT(game.Report().gold_earned_site, 0.0);
    EXPECT_EQ(game.Report().expand_level, 9);
}

TEST_F(GameSessionTest, AnUnknownWindowToOpenIsRefusedByName) {
    testsupport::TempPrefs prefs;
    SessionOptions options = Options(false);
    options.openWindow = "UINoSuchWindow";
    GameSession game(options);
    EXPECT_THROW(game.Run(30), UnknownWindowError);
}

TEST_F(GameSessionTest, TheWheelOpensAtBattleStartWhenAsked) {
    testsupport::TempPrefs prefs;
    SessionOptions options = Options(false);
    options.openWindow = "UISpin";
    GameSession game(options);
    game.Run(30);
    EXPECT_EQ(GameManager::Instance().State(), GameState::Battle);
    EXPECT_NE(UI::Instance().GetShowForm<UISpin>(), nullptr);
}

}  // namespace
}  // namespace ringmerge::test
