// Booting the start scene, stepping frames with the game's own clock, and summing up the run.
#include "game/autoplay/GameSession.h"

#include "engine/input/Input.h"
#include "engine/services/AdvertService.h"
#include "game/autoplay/DiskWrites.h"
#include "game/autoplay/SaveClock.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/random/Random.h"
#include "engine/resources/Template.h"
#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"
#include "game/autoplay/UnknownWindowError.h"
#include "game/wiring/GameTypes.h"
#include "game/config/ConfigManager.h"
#include "game/core/App.h"
#include "game/core/GameManager.h"
#include "game/economy/GoldModule.h"
#include "game/economy/ProduceSecModule.h"
#include "game/ui/ResolutionManager.h"
#include "game/ui/UI.h"
#include "game/world/CompoundModule.h"

namespace ringmerge {

// Drives one run: the constructor sets the clock, boots the scene and creates the optional player,
// Run or a caller's own loop advances it through Frame, and Report sums it up at any point between
// frames. Within a frame the order is clock, ledger, requested window, player, scene tick, then
// frame count and timeline, so input the player queues is there before the tick. Game time comes
// from the frame count in a fixed-rate run and from summed frame times in a real-time one.
static_assert(PlayReport::UnitLevels == CompoundModule::ItemMaxLevel);

GameSession::GameSession(SessionOptions sessionOptions) : options(std::move(sessionOptions)) {
    if (!options.timeline.empty()) timeline.emplace(options.timeline);
    // This and the disk baseline are taken before anything loads, so the report's wall seconds and
    // disk bytes include the boot.
    started = std::chrono::steady_clock::now();
    writtenBefore = DiskBytesWritten();
    if (options.seed) engine::Random::InitState(*options.seed);
    // Read before the clock is set below, after which it could no longer tell what the caller had
    // done; the destructor relies on it.
    clockWasSet = engine::WallClock::IsSet();
    startTicks = SaveClock::StartTicks(engine::WallClock::Now(), options.awaySeconds);
    // A stamp of 0 stands for a save without one, and secondsAway then stays empty instead of
    // counting from tick zero.
    if (const int64_t stamp = SaveClock::LatestStamp(); stamp != 0)
        secondsAway = engine::DateTime::TicksToSeconds(startTicks - stamp);
    if (options.realTime && !clockWasSet)
        engine::WallClock::RunFrom(startTicks);
    else
        engine::WallClock::Set(startTicks);
    // What matters is committed at the end of its frame; what only ticks at most once a second of real time, however
    // fast the frames run.
    engine::CommitPace pace;
    pace.interval = std::chrono::seconds(1);
    engine::CommitFrames(scene, engine::Prefs::Store(), std::move(pace));
    engine::Input::Reset();
    engine::Input::LinkToCurrentScene();
    engine::PhysicsWorld::Attach(scene);
    // The component names must be registered before Instantiate builds the main scene from its
    // template below.
    RegisterGameTypes();
    // The world's components read the tables as they wake, before the controller's loading state: they are loaded
    // first, and that state finds them in place.
    ConfigManager::Instance().LoadConfig();
    engine::Instantiate("Scenes/Main");
    scene.CreateNode("GameManager").AddComponent<GameManager>();
    ResolutionManager::Instance().assumedFps = options.assumedFps;
    if (options.autoplay) player.emplace(options.strategy);
    advertsAtStart = engine::AdvertService::Shared().CompletedCount();
}

// The architecture goes with the scene it served; a clock the caller had set stays where the run left it.
GameSession::~GameSession() {
    App::Reset();
    if (!clockWasSet) engine::WallClock::UseSystem();
}

void GameSession::Run(long long count, const Progress& progress, const std::function<bool()>& stop) {
    // Below 20 frames the quotient would be 0 and the modulo undefined, hence 1. With 1000 frames
    // the step is 50, giving 20 progress calls; with 50 it is 2, giving 25.
    const long long step = count >= 20 ? count / 20 : 1;
    for (long long i = 1; i <= count; ++i) {
        if (stop && stop()) return;
        Frame(FrameTime);
        if (progress && (i % step == 0 || i == count))
            progress(static_cast<double>(i) / static_cast<double>(count), Report());
    }
}

void GameSession::Frame(float dt) {
    // Uses the count of frames already done, so the first frame runs at startTicks itself and the
    // 61st one second later.
    if (!options.realTime) engine::WallClock::Set(startTicks + engine::DateTime::SecondsToTicks(SecondsOf(frames)));
    const GameManager* controller = GameManager::Existing();
    const bool battle = controller && controller->State() == GameState::Battle;
    // Attached before the player and the tick act, so changes made in the first battle frame are
    // counted while earlier ones are not.
    if (battle && !ledger.Attached()) {
        ledger.Attach(*App::Instance().GetModel<PlayerInfo::GoldModule>());
        counts.Attach();
    }
    if (battle) OpenRequestedWindow();
    if (battle && player) player->Step(dt);
    scene.Tick(dt);
    ++frames;
    playedSeconds += dt;
    earnedByFrame[static_cast<size_t>(frames) % earnedByFrame.size()] = ledger.Earned();
    if (timeline && PlayedSeconds() >= nextRowSeconds) {
        timeline->Write(Report());
        // Advancing the due time by 60, not restarting from the present time, keeps a late row
        // from delaying the ones after it.
        nextRowSeconds += 60.0;
    }
}

void GameSession::OpenRequestedWindow() {
    if (windowOpened || options.openWindow.empty()) return;
    windowOpened = true;
    if (!UI::Instance().ShowForm(options.openWindow))
        throw UnknownWindowError("no window is named \"" + options.openWindow +
                                    "\"; give the class name of a registered window, such as UISpin");
}

PlayReport GameSession::Report() const {
    PlayReport report;
    report.frames = frames;
    report.game_seconds = PlayedSeconds();
    report.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (const std::optional<uint64_t> written = DiskBytesWritten(); written && writtenBefore)
        report.disk_bytes_written = *written - *writtenBefore;
    App& app = App::Instance();
    const PlayerInfo::GoldModule& purse = *app.GetModel<PlayerInfo::GoldModule>();
    report.gold = purse.Gold.Value();
    report.diamonds = purse.Diamond.Value();
    report.income_per_sec = app.GetModel<ProduceSecModule>()->ProduceSpeedSec();
    const CompoundModule& board = *app.GetModel<CompoundModule>();
    report.expand_level = board.ExpandLevelData.Value();
    report.max_level = board.MaxCompoundID.Value();
    report.item_count = board.ItemCount();
    for (int level = 1; level <= CompoundModule::ItemMaxLevel; ++level)
        report.units[static_cast<size_t>(level - 1)] = board.Item(level).Value();
    report.capacity_level = board.CurrentCapacityData.Value();
    report.income_level = board.IncomeCountData.Value();
    report.fly_rewards_taken = counts.FlyRewardsTaken();
    report.spins = counts.Spins();
    report.offline_income_taken = counts.OfflineIncomeTaken();
    report.gold_earned = ledger.Earned();
    // The position here is the numeric value of GoldSource, so the order must follow that enum. A
    // new source needs its entry too: one left out would be a null member pointer, used in the
    // loop below.
    const std::array<double PlayReport::*, GoldSourceCount> bySource{
        &PlayReport::gold_earned_board,   &PlayReport::gold_earned_site,  &PlayReport::gold_earned_reward,
        &PlayReport::gold_earned_offline, &PlayReport::gold_earned_wheel, &PlayReport::gold_earned_other};
    for (size_t source = 0; source < GoldSourceCount; ++source)
        report.*bySource[source] = ledger.Earned(static_cast<GoldSource>(source));
    report.gold_spent = ledger.Spent();
    // The buffer has 3601 slots so that the value from 3600 frames back survives the newest write:
    // at frame 3601 slot 0 has just been written and slot 1 still holds frame 1. Before a full
    // minute has passed the base is 0, so all earnings so far count.
    const double minuteAgo =
        frames >= FramesPerMinute ? earnedByFrame[static_cast<size_t>(frames - FramesPerMinute) % earnedByFrame.size()]
                                  : 0.0;
    report.gold_per_minute = report.gold_earned - minuteAgo;
    report.diamonds_earned = ledger.DiamondsEarned();
    report.diamonds_spent = ledger.DiamondsSpent();
    // The advert service is shared and may have counted before this session, so its count at
    // construction is subtracted.
    report.adverts_watched = static_cast<int>(engine::AdvertService::Shared().CompletedCount() - advertsAtStart);
    return report;
}

}  // namespace ringmerge
