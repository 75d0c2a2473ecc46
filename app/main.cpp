// The game's executable: opens the save and runs the game, in a desktop window drawn on the GPU when a display is
// there, otherwise headless at 60 fps of game time (idle or with the built-in player) for a number of frames or
// minutes; it ends with one summary line (or a JSON object), and can write the last frame as a PNG.
#include <CLI/CLI.hpp>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/BuildInfo.h"
#include "engine/gfx/OffscreenContext.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/WindowHost.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsError.h"
#include "engine/prefs/PrefsPath.h"
#include "engine/prefs/Sqlite.h"
#include "engine/render/Screen.h"
#include "engine/services/AdvertService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"
#include "game/autoplay/GameSession.h"
#include "game/autoplay/UnitPoses.h"
#include "game/autoplay/UnknownWindowError.h"
#include "game/wiring/GameDataCheck.h"
#include "game/ui/UI.h"

namespace {

enum class Host { Auto, Window, Headless };

struct Options {
    long long frames = 180;
    bool framesGiven = false;
    double minutes = 0.0;
    bool autoplay = false;
    uint64_t seed = 0;
    bool seeded = false;
    std::string report = "line";
    std::string savePath;
    std::string open;
    std::optional<long long> clock;
    std::string posesPath;
    ringmerge::Strategy strategy = ringmerge::Strategy::Value;
    double awayMinutes = 0.0;
    std::string timeline;
    engine::AdvertMode ads = engine::AdvertMode::AlwaysReady;
    Host host = Host::Auto;
    int width = 450;
    int height = 800;
    std::string screenshot;
};

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out.flush()) throw std::runtime_error("--poses: cannot write " + path + "; give a path in a writable folder");
}

ringmerge::SessionOptions SessionOf(const Options& options, bool realTime) {
    ringmerge::SessionOptions session;
    session.autoplay = options.autoplay;
    if (options.seeded) session.seed = options.seed;
    session.openWindow = options.open;
    session.realTime = realTime;
    session.strategy = options.strategy;
    session.awaySeconds = options.awayMinutes * 60.0;
    session.timeline = options.timeline;
    return session;
}

// The summary of the finished run, after writing the unit poses when asked to.
std::string Finish(const Options& options, ringmerge::GameSession& game) {
    if (!options.posesPath.empty()) WriteFile(options.posesPath, ringmerge::UnitPoses(game.Scene()));
    const ringmerge::PlayReport report = game.Report();
    return options.report == "json" ? report.ToJson() : report.ToLine();
}

// Where the run's clock starts, for its first line.
std::string ClockText(const ringmerge::GameSession& game) {
    const std::optional<double> away = game.SecondsAway();
    return away ? std::to_string(std::llround(*away)) + " s after its last stamp" : "fresh";
}

void Progress(double done, const ringmerge::PlayReport& sofar) {
    std::fprintf(stderr, "ringmerge: %3.0f%%  %.0f s played, gold %.0f, %d units, expansion %d\n", done * 100.0,
                 sofar.game_seconds, sofar.gold, sofar.item_count, sofar.expand_level);
}

std::string RunHeadless(const Options& options, long long frames, const std::filesystem::path& save) {
    if (options.clock)
        engine::WallClock::Set(engine::DateTime::UnixEpochTicks + *options.clock * engine::DateTime::TicksPerSecond);
    ringmerge::GameSession game(SessionOf(options, false));
    std::fprintf(stderr, "ringmerge: headless; save %s (%s); running %lld frames (%.1f min of game time)%s\n",
                 save.c_str(), ClockText(game).c_str(), frames, ringmerge::GameSession::SecondsOf(frames) / 60.0,
                 options.autoplay ? " with the built-in player" : ", idle");
    game.Run(frames, Progress);
    if (!options.screenshot.empty()) {
        engine::OffscreenContext gpu(options.width, options.height);
        engine::Renderer renderer;
        renderer.Render(game.Scene());
        engine::WritePng(options.screenshot, gpu.ReadPixels());
        std::fprintf(stderr, "ringmerge: wrote the last frame to %s\n", options.screenshot.c_str());
    }
    return Finish(options, game);
}

// Real time: each frame is as long as the last one took (at most a tenth of a second, so a stall does not leap).
std::string RunWindow(const Options& options, std::optional<long long> frames, const std::filesystem::path& save) {
    engine::WindowHost window("Ring Merge", options.width, options.height);
    ringmerge::GameSession game(SessionOf(options, true));
    engine::Renderer renderer;
    std::fprintf(stderr,
                 "ringmerge: window of %d x %d; save %s (%s)%s; close the window or press Esc on the world to end\n",
                 options.width, options.height, save.c_str(), ClockText(game).c_str(),
                 options.autoplay ? "; the built-in player plays" : "");
    auto last = std::chrono::steady_clock::now();
    float dt = ringmerge::GameSession::FrameTime;
    for (long long frame = 0; !frames || frame < *frames; ++frame) {
        if (!window.PumpEvents()) break;
        game.Frame(dt);
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && ringmerge::UI::Existing() &&
            !ringmerge::UI::Existing()->CloseTopForm())
            break;
        renderer.Render(game.Scene());
        if (!options.screenshot.empty() && frames && frame + 1 == *frames)
            engine::WritePng(options.screenshot, window.ReadPixels());
        window.Present();
        const auto now = std::chrono::steady_clock::now();
        dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
        last = now;
    }
    if (!options.screenshot.empty() && !frames) engine::WritePng(options.screenshot, window.ReadPixels());
    return Finish(options, game);
}

int Run(const Options& options) {
    const std::filesystem::path path = engine::ResolvePrefsPath(options.savePath);
    if (const int faults = ringmerge::CheckGameData(); faults > 0) {
        std::fprintf(stderr, "ringmerge: the game's data has %d fault%s (above); nothing was played or saved.\n", faults,
                     faults == 1 ? "" : "s");
        return 5;
    }
    engine::Screen::SetSize(options.width, options.height);
    bool window = options.host == Host::Window;
    if (options.host == Host::Auto) {
        window = engine::WindowHost::DisplayAvailable();
        if (!window) std::fprintf(stderr, "ringmerge: no display found, so the game runs headless\n");
    }
    engine::Prefs::Open(path);
    engine::AnalyticsService::Shared().SetLogPath(path.parent_path() / "analytics.jsonl");
    engine::AdvertService::Shared().Configure(options.ads);
    const long long frames = options.minutes > 0.0
                                 ? std::llround(options.minutes * 60.0 * ringmerge::GameSession::FramesPerSecond)
                                 : options.frames;
    const bool bounded = options.minutes > 0.0 || options.framesGiven;
    const std::string summary = window ? RunWindow(options, bounded ? std::optional(frames) : std::nullopt, path)
                                       : RunHeadless(options, frames, path);
    engine::PreferenceStore& store = engine::Prefs::Store();
    const bool saved = store.Commit();
    const size_t unsaved = store.UncommittedCount();
    engine::Prefs::Close();
    std::printf("%s\n", summary.c_str());
    if (saved) return 0;
    std::fprintf(stderr, "ringmerge: %zu changes of this run could not be saved to %s (see the errors above).\n",
                 unsaved, path.c_str());
    return 4;
}

// Digits only: a sign or anything beyond 64 bits is refused rather than wrapped.
std::string SeedError(const std::string& text) {
    uint64_t seed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (text.empty() || text.front() < '0' || text.front() > '9' || error != std::errc() ||
        end != text.data() + text.size())
        return "the seed must be a whole number from 0 to 18446744073709551615, not \"" + text + "\"";
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Ring Merge: plays the game in a window, or headless, idle or with the built-in player"};
    Options options;
    bool verbose = false;
    cli.add_option("--frames", options.frames, "Frames to run (default 180 headless; a window runs until closed)")
        ->check(CLI::Range(0LL, 1'000'000'000LL))
        ->each([&options](const std::string&) { options.framesGiven = true; });
    cli.add_option("--minutes", options.minutes, "Minutes of game time to run")->check(CLI::Range(0.0, 100000.0));
    cli.add_flag("--autoplay", options.autoplay, "Let the built-in player play");
    cli.add_option("--seed", options.seed, "Seed of the game's random generator (same seed, same run)")
        ->check(SeedError)
        ->each([&options](const std::string&) { options.seeded = true; });
    cli.add_option("--report", options.report, "Form of the summary line: line or json")
        ->check(CLI::IsMember({"line", "json"}));
    cli.add_option("--save", options.savePath,
                   "Preference store file (default: $RINGMERGE_SAVE, else $XDG_DATA_HOME/ringmerge/prefs.sqlite3)")
        ->check([](const std::string& text) { return text.empty() ? "the save path is empty; name a file" : ""; });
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
    bool windowFlag = false, headlessFlag = false;
    auto* windowOption = cli.add_flag("--window", windowFlag, "Open a window (the default when a display is there)");
    cli.add_flag("--headless", headlessFlag, "Run without a window, on the game's own clock")->excludes(windowOption);
    cli.add_option_function<std::string>(
           "--size",
           [&options](const std::string& value) {
               char x = 0, rest = 0;
               if (std::sscanf(value.c_str(), "%d%c%d%c", &options.width, &x, &options.height, &rest) != 3 ||
                   (x != 'x' && x != 'X') || options.width < 16 || options.height < 16 || options.width > 8192 ||
                   options.height > 8192)
                   throw CLI::ValidationError("--size", "expected WxH with each side from 16 to 8192, such as 450x800");
           },
           "Window or screenshot size in pixels, WxH (default 450x800)");
    cli.add_option("--screenshot", options.screenshot, "Write the last frame of the run to this PNG file");
    cli.add_flag("--verbose", verbose, "Print information-level log lines too");
    cli.add_option("--clock", options.clock,
                   "Headless: start the game's clock this many seconds after 1970-01-01 00:00 local time "
                   "(default: now)");
    cli.add_option("--poses", options.posesPath, "At the end, write every unit's level and pose to this file");
    cli.set_version_flag("--version", ringmerge::VersionText());
    CLI11_PARSE(cli, argc, argv);
    options.host = windowFlag ? Host::Window : headlessFlag ? Host::Headless : Host::Auto;
    if (verbose) engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    int status = 0;
    try {
        status = Run(options);
    } catch (const ringmerge::UnknownWindowError& error) {
        std::fprintf(stderr, "ringmerge: --open: %s\n", error.what());
        status = 1;
    } catch (const engine::PrefsError& error) {
        std::fprintf(stderr, "ringmerge: %s\n", error.what());
        status = 2;
    } catch (const engine::SqliteError& error) {
        std::fprintf(stderr, "ringmerge: the save's database failed: %s\n", error.what());
        status = 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ringmerge: stopped by an error: %s\n", error.what());
        status = 3;
    }
    engine::Log::FlushRepeats();
    return status;
}
