// The run's options, shared by the executable (its command line) and the web page (its URL parameters, read as the
// same options): what to play, for how long, on which save and clock, and the session they make.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/services/AdvertService.h"
#include "game/autoplay/GameSession.h"

namespace ringmerge {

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
    Strategy strategy = Strategy::Flow;
    double awayMinutes = 0.0;
    std::string timeline;
    engine::AdvertMode ads = engine::AdvertMode::AlwaysReady;
    Host host = Host::Auto;
    int width = 450;
    int height = 800;
    bool sizeGiven = false;
    std::string screenshot;
    bool verbose = false;
    bool slowDevice = false;
    std::optional<float> deviceFps;
    bool mute = false;
};

// The options both platforms take: --frames, --minutes, --autoplay, --seed, --save, --open, --ads, --strategy,
// --away, --size, --verbose, --mute, --clock, --slow-device, --device-fps.
void AddRunOptions(CLI::App& cli, Options& options);

SessionOptions SessionOf(const Options& options, bool realTime);
// Sets the wall clock to --clock's moment when given; the session's clock then starts from it.
void StartClock(const Options& options);

// The frames a bounded run plays: --minutes of game time when given, else --frames.
long long FramesOf(const Options& options);
// Whether --minutes or --frames bound the run.
inline bool Bounded(const Options& options) {
    return options.minutes > 0.0 || options.framesGiven;
}

}  // namespace ringmerge
