// Frame-rate sampling and the one-time resolution reduction.
#include "game/ui/ResolutionManager.h"

#include <numeric>

#include "engine/render/Screen.h"
#include "engine/time/Time.h"

namespace ringmerge {

// Averages the frame rate over a ring of eight samples and, while the check is armed and the
// warm-up is over, compares that mean with the threshold on each update. A mean below it triggers
// the reduction, which disarms the check, so it happens once per arming. Sampling comes before the
// judgement in an update, and Init sets the moment the first interval is measured from.
void ResolutionManager::Init() {
    f_LastInterval = static_cast<float>(engine::Time::RealtimeSinceStartup());
}

void ResolutionManager::Update() {
    SampleFrameRate();
    if (isStartCheck && currentTime > WarmUpTime) {
        if (!IsStandardFrameRate()) ReduceResolution();
        return;
    }
    currentTime += engine::Time::DeltaTime();
}

void ResolutionManager::SampleFrameRate() {
    ++i_Frames;
    const float now = static_cast<float>(engine::Time::RealtimeSinceStartup());
    if (now <= f_LastInterval + f_UpdateInterval) return;
    f_Fps = assumedFps.value_or(static_cast<float>(i_Frames) / (now - f_LastInterval));
    i_Frames = 0;
    f_LastInterval = now;
    fpsArray[static_cast<size_t>(fpsIndex)] = f_Fps;
    fpsIndex = (fpsIndex + 1) % fpsArrayLen;
}

bool ResolutionManager::IsStandardFrameRate() const {
    const float mean = std::accumulate(fpsArray.begin(), fpsArray.end(), 0.0f) / fpsArrayLen;
    return mean >= standardFPS;
}

// A 1440x3200 screen gives a ratio of 2 and becomes 720x1600. A screen 720 wide or narrower keeps
// its size but still gets the new fixed step.
void ResolutionManager::ReduceResolution() {
    isStartCheck = false;
    engine::Time::SetFixedDeltaTime(ReducedFixedStep);
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    if (width <= ReducedWidth) return;
    const float ratio = static_cast<float>(width) / ReducedWidth;
    const int newHeight = static_cast<int>(static_cast<float>(height) / ratio);
    if (newHeight >= height) return;
    engine::Screen::SetResolution(ReducedWidth, newHeight, true);
}

}  // namespace ringmerge
