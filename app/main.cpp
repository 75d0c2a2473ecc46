// The game's executable: opens the save and runs the game headless at 60 fps, idle or with the built-in player, for
// a number of frames or minutes of game time, and ends with one summary line (or a JSON object).
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsError.h"
#include "engine/prefs/PrefsPath.h"
#include "engine/services/AdvertService.h"
#include "engine/services/AnalyticsService.h"
#include "game/autoplay/GameSession.h"

namespace {

struct Options {
    long long frames = 180;
    double minutes = 0.0;
    bool autoplay = false;
    uint64_t seed = 0;
    bool seeded = false;
    std::string report = "line";
    std::string savePath;
    std::string open;
    ringmerge::Strategy strategy = ringmerge::Strategy::Value;
    double awayMinutes = 0.0;
    std::string timeline;
    engine::AdvertMode ads = engine::AdvertMode::AlwaysReady;
};

int Run(const Options& options) {
    const std::filesystem::path path = engine::ResolvePrefsPath(options.savePath);
    engine::Prefs::Open(path);
    engine::AnalyticsService::Shared().SetLogPath(path.parent_path() / "analytics.jsonl");
    engine::AdvertService::Shared().Configure(options.ads);
    const long long frames = options.minutes > 0.0
                                 ? std::llround(options.minutes * 60.0 * ringmerge::GameSession::FramesPerSecond)
                                 : options.frames;
    std::string summary;
    {
        ringmerge::SessionOptions session;
        session.autoplay = options.autoplay;
        if (options.seeded) session.seed = options.seed;
        session.openWindow = options.open;
        session.strategy = options.strategy;
        session.awaySeconds = options.awayMinutes * 60.0;
        session.timeline = options.timeline;
        ringmerge::GameSession game(session);
        const std::optional<double> away = game.SecondsAway();
        const std::string since = away ? std::to_string(std::llround(*away)) + " s after its last stamp" : "fresh";
        std::fprintf(stderr, "ringmerge: save %s (%s); running %lld frames (%.1f min of game time)%s\n", path.c_str(),
                     since.c_str(), frames, ringmerge::GameSession::SecondsOf(frames) / 60.0,
                     options.autoplay ? " with the built-in player" : ", idle");
        game.Run(frames, [](double done, const ringmerge::PlayReport& sofar) {
            std::fprintf(stderr, "ringmerge: %3.0f%%  %.0f s played, gold %.0f, %d units, expansion %d\n", done * 100.0,
                         sofar.game_seconds, sofar.gold, sofar.item_count, sofar.expand_level);
        });
        const ringmerge::PlayReport report = game.Report();
        summary = options.report == "json" ? report.ToJson() : report.ToLine();
    }
    engine::Prefs::Close();
    std::printf("%s\n", summary.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Ring Merge: runs the game headless, idle or with the built-in player"};
    Options options;
    bool verbose = false;
    cli.add_option("--frames", options.frames, "Frames to run at 60 fps (when --minutes is not given)")
        ->check(CLI::Range(0LL, 1'000'000'000LL));
    cli.add_option("--minutes", options.minutes, "Minutes of game time to run")->check(CLI::Range(0.0, 100000.0));
    cli.add_flag("--autoplay", options.autoplay, "Let the built-in player play");
    cli.add_option("--seed", options.seed, "Seed of the game's random generator (same seed, same run)")
        ->each([&options](const std::string&) { options.seeded = true; });
    cli.add_option("--report", options.report, "Form of the summary line: line or json")
        ->check(CLI::IsMember({"line", "json"}));
    cli.add_option("--save", options.savePath,
                   "Preference store file (default: $RINGMERGE_SAVE, else $XDG_DATA_HOME/ringmerge/prefs.sqlite3)");
    cli.add_option("--open", options.open, "A window to open at battle start, by class name (e.g. UISpin)");
    const std::map<std::string, engine::AdvertMode> ads{{"ready", engine::AdvertMode::AlwaysReady},
                                                        {"none", engine::AdvertMode::NeverReady},
                                                        {"fail", engine::AdvertMode::Fails}};
    cli.add_option("--ads", options.ads, "What the advert stand-in does: ready, none or fail")
        ->transform(CLI::CheckedTransformer(ads, CLI::ignore_case));
    const std::map<std::string, ringmerge::Strategy> strategies{{"value", ringmerge::Strategy::Value},
                                                                {"order", ringmerge::Strategy::Order}};
    cli.add_option("--strategy", options.strategy,
                   "How the built-in player buys: value (what pays back soonest) or order (merge, unit, upgrade)")
        ->transform(CLI::CheckedTransformer(strategies, CLI::ignore_case));
    cli.add_option("--away", options.awayMinutes, "Minutes that pass on the save's clock before the run starts")
        ->check(CLI::Range(0.0, 1.0e7));
    cli.add_option("--timeline", options.timeline, "A CSV file to write one row of the report to per game minute");
    cli.add_flag("--verbose", verbose, "Print information-level log lines too");
    CLI11_PARSE(cli, argc, argv);
    if (verbose) engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    try {
        return Run(options);
    } catch (const engine::PrefsError& error) {
        std::fprintf(stderr, "ringmerge: %s\n", error.what());
        return 2;
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "ringmerge: --open: %s\n", error.what());
        return 1;
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "ringmerge: %s\n", error.what());
        return 1;
    }
}
