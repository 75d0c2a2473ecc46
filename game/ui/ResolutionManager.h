// The frame-rate monitor: samples the frame rate twice a second and, once armed and past its warm-up, lowers the
// rendering resolution and the physics rate a single time on a device that cannot hold the standard rate.
#pragma once

#include <array>
#include <optional>

#include "game/core/SingletonComponent.h"

namespace ringmerge {

class ResolutionManager : public SingletonComponent<ResolutionManager> {
public:
    static constexpr int fpsArrayLen = 8;
    static constexpr int standardFPS = 22;
    // The check waits this long after being armed, so that loading hitches do not count.
    static constexpr float WarmUpTime = 10.0f;
    static constexpr int ReducedWidth = 720;
    static constexpr float ReducedFixedStep = 0.04f;

    float f_UpdateInterval = 0.5f;
    float f_LastInterval = 0.0f;
    int i_Frames = 0;
    float f_Fps = 0.0f;
    std::array<float, fpsArrayLen> fpsArray{};
    int fpsIndex = 0;
    bool isStartCheck = false;
    float currentTime = 0.0f;
    // A frame rate every sample takes instead of the measured one (a slow device played on a fast machine), or none.
    std::optional<float> assumedFps;

    float FPS() const { return f_Fps; }

    void Init() override;
    void Update() override;

private:
    void SampleFrameRate();
    bool IsStandardFrameRate() const;
    void ReduceResolution();
};

}  // namespace ringmerge
