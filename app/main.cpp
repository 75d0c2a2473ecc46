// The game's executable: opens the save and runs the game, in a desktop window drawn on the GPU when a display is
// there, otherwise headless at 60 fps of game time (idle or with the built-in player) for a number of frames or
// minutes; it ends with one summary line (or a JSON object), and can write the last frame as a PNG.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/BuildInfo.h"
#include "app/CommandLine.h"
#include "app/StopSignals.h"
#include "engine/gfx/AudioOut.h"
#include "engine/gfx/OffscreenContext.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/WindowHost.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsError.h"
#include "engine/prefs/PrefsPath.h"
#include "engine/prefs/Sqlite.h"
#include "engine/render/Drawn.h"
#include "engine/render/Screen.h"
#include "engine/services/AdvertService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/Sound.h"
#include "game/autoplay/GameSession.h"
#include "game/autoplay/UnitPoses.h"
#include "game/autoplay/UnknownWindowError.h"
#include "game/wiring/GameDataCheck.h"
#include "game/ui/UI.h"

namespace {

using ringmerge::Host;
using ringmerge::Options;
using ringmerge::SessionOf;

// One test after the flush covers opening, writing and flushing: a stream that failed to open
// stays failed, so the later steps do nothing and flush still reports it. The message names
// --poses, so another use of this function would need its own text.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out.flush()) throw std::runtime_error("--poses: cannot write " + path + "; give a path in a writable folder");
}

// The summary of the finished run, after writing the unit poses when asked to.
std::string Finish(const Options& options, ringmerge::GameSession& game) {
    // A failed write throws past Run to main, which returns status 3, and no summary is printed.
    if (!options.posesPath.empty()) WriteFile(options.posesPath, ringmerge::UnitPoses(game.Scene()));
    const ringmerge::PlayReport report = game.Report();
    return options.report == "json" ? report.ToJson() : report.ToLine();
}

// Where the run's clock starts, for its first line.
std::string ClockText(const ringmerge::GameSession& game) {
    // No value means the save holds no earlier moment to count from, shown as "fresh".
    const std::optional<double> away = game.SecondsAway();
    return away ? std::to_string(std::llround(*away)) + " s after its last stamp" : "fresh";
}

// The share done arrives as a fraction, so 0.25 prints as 25%. It goes to stderr, which leaves
// stdout to the summary alone.
void Progress(double done, const ringmerge::PlayReport& sofar) {
    std::fprintf(stderr, "ringmerge: %3.0f%%  %.0f s played, gold %.0f, %d units, expansion %d\n", done * 100.0,
                 sofar.game_seconds, sofar.gold, sofar.item_count, sofar.expand_level);
}

// Plays the frames without a window, then sets up the GPU only if a screenshot was asked for, so a
// plain headless run needs none.
std::string RunHeadless(const Options& options, long long frames, const std::filesystem::path& save) {
    // Must precede the session, which takes its starting moment from this clock.
    ringmerge::StartClock(options);
    // What is only seen (particles, effects, floating texts) plays only in a run that draws its last frame.
    std::optional<engine::Drawn::Scope> drawn;
    // The scope opens before the session is built and, being declared earlier, closes after the
    // session is destroyed, so it covers the whole play.
    if (!options.screenshot.empty()) drawn.emplace();
    ringmerge::GameSession game(SessionOf(options, false));
    std::fprintf(stderr, "ringmerge: headless; save %s (%s); running %lld frames (%.1f min of game time)%s\n",
                 save.c_str(), ClockText(game).c_str(), frames, ringmerge::GameSession::SecondsOf(frames) / 60.0,
                 options.autoplay ? " with the built-in player" : ", idle");
    // The last argument is the test for a caught signal. A run stopped that way still goes on to
    // the screenshot and the summary, which then show the state reached.
    game.Run(frames, Progress, [] { return ringmerge::StopSignal() != 0; });
    if (!options.screenshot.empty()) {
        // The context is declared before the renderer, so it is destroyed after it, and both are
        // gone before Finish runs.
        engine::OffscreenContext gpu(options.width, options.height);
        engine::Renderer renderer;
        gpu.BeginFrame();
        renderer.Render(game.Scene());
        engine::WritePng(options.screenshot, gpu.ReadPixels());
        std::fprintf(stderr, "ringmerge: wrote the last frame to %s\n", options.screenshot.c_str());
    }
    return Finish(options, game);
}

// Real time: each frame is as long as the last one took (at most a tenth of a second, so a stall does not leap), at
// most the display's refresh rate.
std::string RunWindow(const Options& options, std::optional<long long> frames, const std::filesystem::path& save) {
    // Declared first so that it outlives the audio, the session and the renderer, which are
    // destroyed in reverse order.
    engine::WindowHost window("Ring Merge", options.width, options.height);
    engine::Sound::SetMuted(options.mute);
    std::optional<engine::AudioOut> audio;
    // With --mute no audio output is created, which is why the loop tests audio before pumping it.
    if (!options.mute) audio.emplace();
    ringmerge::GameSession game(SessionOf(options, true));
    engine::Renderer renderer;
    std::fprintf(stderr,
                 "ringmerge: window of %d x %d; save %s (%s)%s; close the window or press Esc on the world to end\n",
                 options.width, options.height, save.c_str(), ClockText(game).c_str(),
                 options.autoplay ? "; the built-in player plays" : "");
    auto last = std::chrono::steady_clock::now();
    // The first frame has no earlier one to measure, so it takes the standard step.
    float dt = ringmerge::GameSession::FrameTime;
    // Without a frame count the loop ends only through one of the breaks below.
    for (long long frame = 0; !frames || frame < *frames; ++frame) {
        // Events are pumped before the game's step so that the step sees this frame's input. A
        // closed window and a caught signal leave the loop the same way, and the summary and
        // commit still follow.
        if (!window.PumpEvents() || ringmerge::StopSignal() != 0) break;
        game.Frame(dt);
        // Esc first closes the top form; only when there is none to close does it end the run.
        // Before the UI exists the key does nothing here.
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && ringmerge::UI::Existing() &&
            !ringmerge::UI::Existing()->CloseTopForm())
            break;
        window.BeginFrame();
        if (audio) audio->Pump();
        renderer.Render(game.Scene());
        if (!options.screenshot.empty() && frames && frame + 1 == *frames)
            engine::WritePng(options.screenshot, window.ReadPixels());
        window.Present();
        // Taken after Present, so the measured span covers the whole pass, including any wait for
        // the display. The result drives the next frame: after a stall of 2 s the game advances by
        // only 0.1 s.
        const auto now = std::chrono::steady_clock::now();
        dt = ringmerge::GameSession::RealFrameTime(std::chrono::duration<float>(now - last).count());
        last = now;
    }
    if (!options.screenshot.empty() && !frames) engine::WritePng(options.screenshot, window.ReadPixels());
    return Finish(options, game);
}

// Checks first, then opens the save, plays, commits and closes. It returns 0 when the save was
// committed, 4 when it was not, 5 for faulty game data and 128 plus the number for a signal; main
// supplies the statuses for exceptions.
int Run(const Options& options) {
    // Installed before the save is opened, so that a signal during loading also leads to the
    // orderly end below.
    ringmerge::CatchStopSignals();
    const std::filesystem::path path = engine::ResolvePrefsPath(options.savePath);
    // This comes before Prefs::Open so that faulty data leaves the save untouched.
    if (const int faults = ringmerge::CheckGameData(); faults > 0) {
        std::fprintf(stderr, "ringmerge: the game's data has %d fault%s (above); nothing was played or saved.\n", faults,
                     faults == 1 ? "" : "s");
        return 5;
    }
    engine::Screen::SetSize(options.width, options.height);
    bool window = options.host == Host::Window;
    // Only Auto looks for a display. An explicit --window goes straight to opening one, and
    // --headless never asks.
    if (options.host == Host::Auto) {
        window = engine::WindowHost::DisplayAvailable();
        if (!window) std::fprintf(stderr, "ringmerge: no display found, so the game runs headless\n");
    }
    // Both kinds of run build their session on this store, so it must be open before either
    // starts.
    engine::Prefs::Open(path);
    // The log lies in the save's own folder, so another folder for --save moves the log too.
    engine::AnalyticsService::Shared().SetLogPath(path.parent_path() / "analytics.jsonl");
    engine::AdvertService::Shared().Configure(options.ads);
    const long long frames = ringmerge::FramesOf(options);
    const bool bounded = ringmerge::Bounded(options);
    // A headless run is always bounded, by the default 180 frames if nothing else was given; a
    // window gets no limit unless one was asked for.
    const std::string summary = window ? RunWindow(options, bounded ? std::optional(frames) : std::nullopt, path)
                                       : RunHeadless(options, frames, path);
    // The count is taken after the commit, so it tells what the commit left unwritten, and before
    // Close, while the store is still open.
    engine::PreferenceStore& store = engine::Prefs::Store();
    const bool saved = store.Commit();
    const size_t unsaved = store.UncommittedCount();
    engine::Prefs::Close();
    // The summary is printed even when the commit failed; the status and the stderr message carry
    // that news.
    std::printf("%s\n", summary.c_str());
    // A signal takes precedence over the failed-save status: SIGTERM, number 15, gives 143 whether
    // or not the commit succeeded, and only the message differs.
    if (const int signal = ringmerge::StopSignal(); signal != 0) {
        std::fprintf(stderr, "ringmerge: stopped by %s; %s\n", ringmerge::StopSignalName(signal),
                     saved ? "the save is committed" : "some changes could not be saved (see the errors above)");
        return 128 + signal;
    }
    if (saved) return 0;
    std::fprintf(stderr, "ringmerge: %zu changes of this run could not be saved to %s (see the errors above).\n",
                 unsaved, path.c_str());
    return 4;
}

}  // namespace

// Adds the options that only the executable has, parses, then turns the outcome of Run, returned
// or thrown, into the process status.
int main(int argc, char** argv) {
    CLI::App cli{"Ring Merge: plays the game in a window, or headless, idle or with the built-in player"};
    Options options;
    ringmerge::AddRunOptions(cli, options);
    // Restricted to two words, which lets Finish treat whatever is not "json" as the line form.
    cli.add_option("--report", options.report, "Form of the summary line: line or json")
        ->check(CLI::IsMember({"line", "json"}));
    cli.add_option("--timeline", options.timeline, "A CSV file to write one row of the report to per game minute");
    bool windowFlag = false, headlessFlag = false;
    auto* windowOption = cli.add_flag("--window", windowFlag, "Open a window (the default when a display is there)");
    // CLI11 refuses the two flags together, so the choice of host below never meets both.
    cli.add_flag("--headless", headlessFlag, "Run without a window, on the game's own clock")->excludes(windowOption);
    cli.add_option("--screenshot", options.screenshot, "Write the last frame of the run to this PNG file");
    cli.add_option("--poses", options.posesPath, "At the end, write every unit's level and pose to this file");
    cli.set_version_flag("--version", ringmerge::VersionText());
    // The macro returns from main by itself on a bad option, and also after --help or --version,
    // so nothing below runs then and no save is opened.
    CLI11_PARSE(cli, argc, argv);
    options.host = windowFlag ? Host::Window : headlessFlag ? Host::Headless : Host::Auto;
    // Set before Run so that the messages of the data check and of opening the save are covered
    // too.
    if (options.verbose) engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    int status = 0;
    try {
        // Handlers are tried in order, so the general one must stay last or it would take the
        // errors that have their own status: 1 for an unknown window, 2 for the save, 3 for the
        // rest.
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
    // Placed after the handlers so that a normal end and a caught error both reach it.
    engine::Log::FlushRepeats();
    return status;
}
