// The game's executable: opens the save and runs the game headless at 60 fps, idle or with the built-in player, for
// a number of frames or minutes of game time, and ends with one summary line (or a JSON object).
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/BuildInfo.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsError.h"
#include "engine/prefs/PrefsPath.h"
#include "engine/prefs/Sqlite.h"
#include "engine/services/AdvertService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/time/DateTime.h"
#include "game/autoplay/GameSession.h"
#include "game/autoplay/UnitPoses.h"
#include "game/autoplay/UnknownWindowError.h"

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
    std::optional<long long> clock;
    std::string posesPath;
    engine::AdvertMode ads = engine::AdvertMode::AlwaysReady;
};

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out.flush()) throw std::runtime_error("--poses: cannot write " + path + "; give a path in a writable folder");
}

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
        if (options.clock)
            session.clockStart = engine::DateTime::UnixEpochTicks + *options.clock * engine::DateTime::TicksPerSecond;
        ringmerge::GameSession game(session);
        std::fprintf(stderr, "ringmerge: save %s; running %lld frames (%.1f min of game time)%s\n", path.c_str(),
                     frames, ringmerge::GameSession::SecondsOf(frames) / 60.0,
                     options.autoplay ? " with the built-in player" : ", idle");
        game.Run(frames, [](double done, const ringmerge::PlayReport& sofar) {
            std::fprintf(stderr, "ringmerge: %3.0f%%  %.0f s played, gold %.0f, %d units, expansion %d\n", done * 100.0,
                         sofar.game_seconds, sofar.gold, sofar.item_count, sofar.expand_level);
        });
        const ringmerge::PlayReport report = game.Report();
        summary = options.report == "json" ? report.ToJson() : report.ToLine();
        if (!options.posesPath.empty()) WriteFile(options.posesPath, ringmerge::UnitPoses(game.Scene()));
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
    cli.add_flag("--verbose", verbose, "Print information-level log lines too");
    cli.add_option("--clock", options.clock,
                   "Start the game's clock this many seconds after 1970-01-01 00:00 local time (default: now)");
    cli.add_option("--poses", options.posesPath, "At the end, write every unit's level and pose to this file");
    cli.set_version_flag("--version", ringmerge::VersionText());
    CLI11_PARSE(cli, argc, argv);
    if (verbose) engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    try {
        return Run(options);
    } catch (const ringmerge::UnknownWindowError& error) {
        std::fprintf(stderr, "ringmerge: --open: %s\n", error.what());
        return 1;
    } catch (const engine::PrefsError& error) {
        std::fprintf(stderr, "ringmerge: %s\n", error.what());
        return 2;
    } catch (const engine::SqliteError& error) {
        std::fprintf(stderr, "ringmerge: the save's database failed: %s\n", error.what());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ringmerge: stopped by an error: %s\n", error.what());
        return 3;
    }
}
