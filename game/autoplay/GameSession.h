// One run of the game on the open preference store: the start scene (the main scene and the game controller), the
// frames at 60 fps with the wall clock moving with the game's time, the optional built-in player, and the report.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Scene.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/PlayReport.h"

namespace ringmerge {

struct SessionOptions {
    bool autoplay = false;
    std::optional<uint64_t> seed;
    // A window to open once the battle has started ("UISpin"), or empty.
    std::string openWindow;
    // Frames follow the real clock (a window's run): the wall clock is the system's and each frame is given its own
    // time. Otherwise the run keeps its own clock, 60 fps of game time however fast the frames go.
    bool realTime = false;
};

class GameSession {
public:
    static constexpr int FramesPerSecond = 60;
    static constexpr float FrameTime = 1.0f / FramesPerSecond;
    // Game time after `frames` frames, counted exactly rather than summed in single precision.
    static double SecondsOf(long long frames) { return static_cast<double>(frames) / FramesPerSecond; }
    // Told the share of the run done, now and then.
    using Progress = std::function<void(double done, const PlayReport& sofar)>;

    explicit GameSession(SessionOptions options);
    ~GameSession();

    // Runs `frames` frames; `progress` hears about every twentieth of them.
    void Run(long long frames, const Progress& progress = {});
    // One frame of `dt` seconds (a real-time run's frames).
    void Frame(float dt);
    PlayReport Report() const;
    engine::Scene& Scene() { return scene; }

private:
    void OpenRequestedWindow();

    SessionOptions options;
    engine::Scene scene;
    std::optional<AutoPlayer> player;
    int64_t startTicks = 0;
    bool clockWasSet = false;
    long long frames = 0;
    double playedSeconds = 0.0;  // summed frame times of a real-time run
    bool windowOpened = false;
    std::chrono::steady_clock::time_point started;
};

}  // namespace ringmerge
