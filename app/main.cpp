// The game's executable: boots the engine and the architecture and runs frames headless at 60 fps.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/core/App.h"
#include "game/core/CoDelegator.h"
#include "game/core/TimeDelayCtrl.h"

int main(int argc, char** argv) {
    CLI::App cli{"Ring Merge: boots the engine and runs frames headless"};
    long frames = 180;
    bool verbose = false;
    cli.add_option("--frames", frames, "Frames to run at 60 fps")->check(CLI::Range(0L, 1000000000L));
    cli.add_flag("--verbose", verbose, "Print information-level log lines too");
    CLI11_PARSE(cli, argc, argv);
    if (verbose) engine::Log::SetConsoleLevel(engine::LogLevel::Info);

    const auto started = std::chrono::steady_clock::now();
    engine::Scene scene;
    ringmerge::App::Instance();
    ringmerge::CoDelegator::Instance();
    ringmerge::TimeDelayCtrl::Instance();
    constexpr float kFrame = 1.0f / 60.0f;
    for (long i = 0; i < frames; ++i)
        scene.Tick(kFrame);
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::printf(
        "ringmerge: ran %lld frames, %.2f s of game time, in %.3f s; engine and architecture booted, "
        "no game content loaded yet\n",
        static_cast<long long>(engine::Time::FrameCount()), engine::Time::TimeSinceStart(), wallSeconds);
    return 0;
}
