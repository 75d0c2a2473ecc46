// The frame clock: scaled and unscaled frame delta, time scale, time since start-up, frame count and fixed step.
// The host advances it once per frame; nothing here reads the machine's clock.
#pragma once

#include <cstdint>

namespace engine {

namespace detail {
struct FrameClockState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    double time = 0.0;
    double realtime = 0.0;
    int64_t frameCount = 0;
};
}  // namespace detail

class Time {
public:
    static float DeltaTime() { return state.deltaTime; }
    static float UnscaledDeltaTime() { return state.unscaledDeltaTime; }
    static float TimeScale() { return state.timeScale; }
    static void SetTimeScale(float scale) { state.timeScale = scale < 0.0f ? 0.0f : scale; }
    // Scaled seconds since start-up, as of the current frame.
    static double TimeSinceStart() { return state.time; }
    // Unscaled seconds since start-up, as the host has advanced them.
    static double RealtimeSinceStartup() { return state.realtime; }
    static int64_t FrameCount() { return state.frameCount; }
    static float FixedDeltaTime() { return state.fixedDeltaTime; }
    static void SetFixedDeltaTime(float step) { state.fixedDeltaTime = step; }

    // Starts a new frame that lasted `unscaledDelta` seconds of real time.
    static void BeginFrame(float unscaledDelta);
    // Back to the start-up state: no frames, scale 1, fixed step 0.02 s.
    static void Reset() { state = detail::FrameClockState{}; }

private:
    static inline detail::FrameClockState state{};
};

inline void Time::BeginFrame(float unscaledDelta) {
    state.unscaledDeltaTime = unscaledDelta;
    state.deltaTime = unscaledDelta * state.timeScale;
    state.time += state.deltaTime;
    state.realtime += unscaledDelta;
    ++state.frameCount;
}

}  // namespace engine
