// The game in a browser page: the page's URL parameters read and checked as the command line's options, then the save
// they name locked and opened, and the browser's animation frames driving the session (in real time, or with fast=1 as
// many 1/60 s frames per animation frame as fit, drawing the last) until a bounded run ends. The page's
// window.ringmerge reads the state, the frame statistics and the world's hold through the exported functions below.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/gfx/AudioOut.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/WebHost.h"
#include "engine/log/Log.h"
#include "engine/prefs/BrowserPrefsFile.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/AdvertService.h"
#include "engine/services/Sound.h"
#include "game/autoplay/GameSession.h"
#include "game/core/GameManager.h"
#include "game/wiring/GameDataCheck.h"
#include "game/world/CollectBuildView.h"
#include "game/world/LoadComponent.h"
#include "game/world/WorldView.h"

extern "C" {
int ringmerge_page_query(char* out, int size);
void ringmerge_page_ready();
void ringmerge_page_done(const char* json);
void ringmerge_page_error(const char* message);
}

namespace {

using ringmerge::GameSession;

// The CPU time of the frame calls (the world's step and the render's submission) over the last real frames.
class FrameStats {
public:
    static constexpr size_t kFrames = 600;

    void Add(double ms) {
        times[next] = ms;
        next = (next + 1) % kFrames;
        count = std::min(count + 1, kFrames);
    }
    std::string ToJson() const {
        std::array<double, kFrames> sorted{};
        std::copy_n(times.begin(), count, sorted.begin());
        double sum = 0.0;
        for (size_t i = 0; i < count; ++i)
            sum += sorted[i];
        const size_t p95 = count == 0 ? 0 : std::min(count - 1, count * 95 / 100);
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<ptrdiff_t>(p95),
                         sorted.begin() + static_cast<ptrdiff_t>(count));
        return "{\"frames\":" + std::to_string(count) +
               ",\"meanCpuMs\":" + std::to_string(count ? sum / static_cast<double>(count) : 0.0) +
               ",\"p95CpuMs\":" + std::to_string(count ? sorted[p95] : 0.0) + "}";
    }

private:
    std::array<double, kFrames> times{};
    size_t next = 0;
    size_t count = 0;
};

// One run in the page, alive from the start until the page goes.
struct WebRun {
    ringmerge::Options options;
    bool fast = false;
    std::unique_ptr<engine::WebHost> host;
    // Absent with mute=1.
    std::unique_ptr<engine::AudioOut> audio;
    std::unique_ptr<GameSession> game;
    std::unique_ptr<engine::Renderer> renderer;
    long long framesLeft = -1;  // -1: unbounded
    double lastTime = 0.0;
    bool ready = false;
    FrameStats stats;
    std::string text;  // the last answer handed to the page
};

// The page keeps the run until it goes; nothing ends it before.
WebRun run;

// Game time a fast animation frame may take at most, in milliseconds of the page's time.
constexpr double kFastBudgetMs = 12.0;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// key=value pairs of the query, as --key=value arguments (percent-escapes and '+' decoded).
std::vector<std::string> ArgumentsOf(const std::string& query) {
    std::vector<std::string> arguments{"ringmerge"};
    size_t start = 0;
    while (start < query.size()) {
        const size_t end = std::min(query.find('&', start), query.size());
        std::string pair;
        for (size_t i = start; i < end; ++i) {
            const char c = query[i];
            const int high = i + 2 < end ? HexDigit(query[i + 1]) : -1;
            const int low = i + 2 < end ? HexDigit(query[i + 2]) : -1;
            if (c == '%' && high >= 0 && low >= 0) {
                pair += static_cast<char>(high * 16 + low);
                i += 2;
            } else {
                pair += c == '+' ? ' ' : c;
            }
        }
        if (!pair.empty()) arguments.push_back("--" + pair);
        start = end + 1;
    }
    return arguments;
}

// The page shows the message and logs it.
void Fail(const std::string& message) {
    ringmerge_page_error(message.c_str());
}

void Finish() {
    emscripten_cancel_main_loop();
    engine::PreferenceStore& store = engine::Prefs::Store();
    if (!store.Commit()) {
        Fail("the save could not be written (see the console); " + std::to_string(store.UncommittedCount()) +
             " changes of this run are not saved");
        return;
    }
    run.text = run.game->Report().ToJson();
    ringmerge_page_done(run.text.c_str());
}

// One step of the game and, when `draw`, its frame; the CPU time of a drawn step counts in the statistics.
void Step(float dt, bool draw) {
    const double begin = emscripten_get_now();
    run.game->Frame(dt);
    if (run.framesLeft > 0) --run.framesLeft;
    if (!draw) return;
    run.host->BeginFrame();
    if (run.audio) run.audio->Pump();
    run.renderer->Render(run.game->Scene());
    run.stats.Add(emscripten_get_now() - begin);
    const ringmerge::GameManager* controller = ringmerge::GameManager::Existing();
    if (!run.ready && controller && controller->State() == ringmerge::GameState::Battle) {
        run.ready = true;
        ringmerge_page_ready();
    }
}

void AnimationFrame() {
    try {
        if (run.framesLeft == 0) {  // a run of no frames
            Finish();
            return;
        }
        const double now = emscripten_get_now();
        if (run.fast) {
            const double until = now + kFastBudgetMs;
            for (;;) {
                const bool last = run.framesLeft == 1 || emscripten_get_now() >= until;
                Step(GameSession::FrameTime, last);
                if (last) break;
            }
        } else {
            const float dt = run.lastTime == 0.0
                                 ? GameSession::FrameTime
                                 : GameSession::RealFrameTime(static_cast<float>((now - run.lastTime) / 1000.0));
            run.lastTime = now;
            Step(dt, true);
        }
        if (run.framesLeft == 0) Finish();
    } catch (const std::exception& error) {
        emscripten_cancel_main_loop();
        Fail(std::string("the game stopped: ") + error.what());
    }
}

std::string SaveName() {
    return run.options.savePath.empty() ? "default" : run.options.savePath;
}

// Once the save is locked and read: the run on it.
void Play() {
    try {
        const ringmerge::Options& options = run.options;
        engine::Prefs::Open(SaveName());
        engine::AdvertService::Shared().Configure(options.ads);
        ringmerge::StartClock(options);
        run.game = std::make_unique<GameSession>(ringmerge::SessionOf(options, !run.fast));
        run.renderer = std::make_unique<engine::Renderer>();
        if (ringmerge::Bounded(options)) run.framesLeft = ringmerge::FramesOf(options);
        emscripten_set_main_loop(AnimationFrame, 0, false);
    } catch (const std::exception& error) {
        Fail(error.what());
    }
}

// The parameters and the game's data are checked, and the canvas taken, before any save is locked.
void Start() {
    std::string query(static_cast<size_t>(ringmerge_page_query(nullptr, 0)), '\0');
    ringmerge_page_query(query.data(), static_cast<int>(query.size()));
    query.resize(query.size() - 1);
    const std::vector<std::string> arguments = ArgumentsOf(query);

    CLI::App cli{"Ring Merge in a browser; the URL's parameters are its options"};
    ringmerge::AddRunOptions(cli, run.options);
    cli.add_flag("--fast", run.fast, "Game time as fast as the page can step it, drawing once per animation frame");
    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    try {
        cli.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError& error) {
        throw std::runtime_error("the page's address has a parameter the game cannot use: " +
                                 std::string(error.what()) + " (see the README's \"In a browser\" section)");
    }
    const ringmerge::Options& options = run.options;
    if (options.verbose) engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    if (const int faults = ringmerge::CheckGameData(); faults > 0)
        throw std::runtime_error("the game's data has " + std::to_string(faults) +
                                 " faults (listed in the console); nothing was played or saved");

    engine::WebHost::Settings settings;
    if (options.sizeGiven) {
        settings.fixedWidth = options.width;
        settings.fixedHeight = options.height;
    }
    run.host = std::make_unique<engine::WebHost>(settings);
    engine::Sound::SetMuted(options.mute);
    if (!options.mute) run.audio = std::make_unique<engine::AudioOut>();
    engine::BrowserPrefsFile::Prepare(SaveName(), Play);
}

}  // namespace

extern "C" {

// The same object as the executable's --report json, read now; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* ringmerge_state() {
    if (!run.game) return "null";
    run.text = run.game->Report().ToJson();
    return run.text.c_str();
}

// What the player's hold does to the world: {held, atStation, carried}: whether the world is held, whether the convoy
// is at the build station, the materials it carries; null before the world is built. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* ringmerge_world() {
    const engine::Scene* scene = engine::Scene::Current();
    const ringmerge::LoadComponent* load = scene ? scene->FindComponent<ringmerge::LoadComponent>() : nullptr;
    const ringmerge::WorldView* world = load ? load->World() : nullptr;
    if (!world || !world->CollectBuildView) return "null";
    const ringmerge::CollectBuildView& station = *world->CollectBuildView;
    run.text = std::string("{\"held\":") + (world->IsTouch ? "true" : "false") +
               ",\"atStation\":" + (station.IsBuilding() ? "true" : "false") +
               ",\"carried\":" + std::to_string(station.CollectMaterialViewList().size()) + "}";
    return run.text.c_str();
}

// {frames, meanCpuMs, p95CpuMs} of the last real frames; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* ringmerge_frame_stats() {
    run.text = run.stats.ToJson();
    return run.text.c_str();
}
}

int main() {
    try {
        Start();
    } catch (const std::exception& error) {
        Fail(error.what());
    }
    return 0;
}
