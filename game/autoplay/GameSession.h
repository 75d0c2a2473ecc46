// One run of the game on the open preference store: the start scene (the main scene and the game controller), the
// frames at 60 fps with the wall clock moving with the game's time from the save's own clock (SaveClock), the
// optional built-in player, the report and the optional timeline.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/GoldLedger.h"
#include "game/autoplay/PlayCounts.h"
#include "game/autoplay/PlayReport.h"
#include "game/autoplay/Timeline.h"

namespace ringmerge {

struct SessionOptions {
    bool autoplay = false;
    std::optional<uint64_t> seed;
    // A window to open once the battle has started ("UISpin"), or empty.
    std::string openWindow;
    Strategy strategy = Strategy::Flow;
    // Seconds that pass before the run starts, as if the player had been away.
    double awaySeconds = 0.0;
    // Where to write a row of the report per game minute, or empty.
    std::filesystem::path timeline;
    // Frames follow the real clock (a window's run): the wall clock runs at the machine's pace from the save's clock
    // and each frame is given its own time. Otherwise the run keeps its own clock, 60 fps of game time however fast
    // the frames go.
    bool realTime = false;
    // The frame-rate check hears this rate instead of the measured one, so that a slow device can be played on a fast
    // machine (a rate under the standard one lowers the resolution 10 s into the battle), or none.
    std::optional<float> assumedFps;
};

class GameSession {
public:
    static constexpr int FramesPerSecond = 60;
    static constexpr float FrameTime = 1.0f / FramesPerSecond;
    // A real-time frame lasts as long as the last one took, at most a tenth of a second, so that a stall or a page
    // that was hidden does not leap.
    static float RealFrameTime(float seconds) { return std::min(seconds, 0.1f); }
    // Game time after `frames` frames, counted exactly rather than summed in single precision.
    static double SecondsOf(long long frames) { return static_cast<double>(frames) / FramesPerSecond; }
    // Told the share of the run done, now and then.
    using Progress = std::function<void(double done, const PlayReport& sofar)>;

    explicit GameSession(SessionOptions options);
    ~GameSession();

    // Runs `frames` frames, or fewer when `stop` says so before a frame; `progress` hears about every twentieth of them.
    void Run(long long frames, const Progress& progress = {}, const std::function<bool()>& stop = {});
    // One frame of `dt` seconds (a real-time run's frames).
    void Frame(float dt);
    PlayReport Report() const;
    // Seconds from the save's latest stamp to this run's start (the time away the game sees), or none for a fresh
    // save.
    std::optional<double> SecondsAway() const { return secondsAway; }
    engine::Scene& Scene() { return scene; }

private:
    void OpenRequestedWindow();
    double PlayedSeconds() const { return options.realTime ? playedSeconds : SecondsOf(frames); }

    SessionOptions options;
    engine::Scene scene;
    std::optional<AutoPlayer> player;
    std::optional<Timeline> timeline;
    GoldLedger ledger;
    PlayCounts counts;
    // The gold earned after each of the last FramesPerMinute frames (slot: frame count modulo its size), for the
    // gold earned over the last minute.
    static constexpr long long FramesPerMinute = 60LL * FramesPerSecond;
    std::vector<double> earnedByFrame = std::vector<double>(FramesPerMinute + 1, 0.0);
    size_t advertsAtStart = 0;
    int64_t startTicks = 0;
    std::optional<double> secondsAway;
    bool clockWasSet = false;
    long long frames = 0;
    double playedSeconds = 0.0;  // summed frame times of a real-time run
    double nextRowSeconds = 60.0;  // game time of the timeline's next row
    bool windowOpened = false;
    std::chrono::steady_clock::time_point started;
    std::optional<uint64_t> writtenBefore;  // the process's disk writes when the run started
};

}  // namespace ringmerge
