// The game's executable: opens the save, boots the engine, the tables and their pools and the architecture, and
// runs frames headless at 60 fps.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsError.h"
#include "engine/prefs/PrefsPath.h"
#include "engine/scene/Scene.h"
#include "engine/services/AnalyticsService.h"
#include "engine/time/Time.h"
#include "game/config/ConfigComponents.h"
#include "game/config/ConfigManager.h"
#include "game/config/StartupPools.h"
#include "game/core/App.h"
#include "game/core/GameManager.h"
#include "game/core/TimeDelayCtrl.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

int Run(long frames, const std::string& savePath) {
    const std::filesystem::path path = engine::ResolvePrefsPath(savePath);
    engine::Prefs::Open(path);
    engine::AnalyticsService::Shared().SetLogPath(path.parent_path() / "analytics.jsonl");
    const auto started = std::chrono::steady_clock::now();
    {
        engine::Scene scene;
        engine::CommitEveryFrame(scene, engine::Prefs::Store());
        ringmerge::GameManager::Instance();
        ringmerge::TimeDelayCtrl::Instance();
        ringmerge::RegisterConfigComponents();
        ringmerge::ConfigManager& config = ringmerge::ConfigManager::Instance();
        config.LoadConfig();
        ringmerge::FillStartupPools();
        ringmerge::App::Instance();
        for (long i = 0; i < frames; ++i)
            scene.Tick(kFrame);
        std::printf(
            "ringmerge: ran %lld frames, %.2f s of game time, in %.3f s; save %s; booted the engine, %zu "
            "tables with their node pools and the game's models and systems; the world, the windows and the "
            "start-up state chain are not built yet\n",
            static_cast<long long>(engine::Time::FrameCount()), engine::Time::TimeSinceStart(),
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), path.c_str(),
            config.dict.size());
    }
    engine::Prefs::Close();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Ring Merge: boots the engine and runs frames headless"};
    long frames = 180;
    std::string savePath;
    bool verbose = false;
    cli.add_option("--frames", frames, "Frames to run at 60 fps")->check(CLI::Range(0L, 1000000000L));
    cli.add_option("--save", savePath,
                   "Preference store file (default: $RINGMERGE_SAVE, else $XDG_DATA_HOME/ringmerge/prefs.sqlite3)");
    cli.add_flag("--verbose", verbose, "Print information-level log lines too");
    CLI11_PARSE(cli, argc, argv);
    if (verbose) engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    try {
        return Run(frames, savePath);
    } catch (const engine::PrefsError& error) {
        std::fprintf(stderr, "ringmerge: %s\n", error.what());
        return 2;
    }
}
