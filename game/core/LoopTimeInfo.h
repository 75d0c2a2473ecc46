// A repeating timer advanced by its owner's per-frame update: it calls its action each time the interval (asked
// anew every frame, so it may change) has been exceeded, carrying the remainder into the next interval.
#pragma once

#include <functional>

#include "game/core/LogTool.h"

namespace ringmerge {

enum class TimeType { Init = 0, Play = 1, Pause = 2 };

class LoopTimeInfo : public ILogInterface {
public:
    LoopTimeInfo(std::function<float()> getInterval, bool isStart, std::function<void()> callBack);

    void StartCounting() { TimeType = ringmerge::TimeType::Play; }
    void StopCounting() {
        TimeType = ringmerge::TimeType::Init;
        currentTime = 0.0f;
    }
    void OnUpdate();

    float LeftTime() const { return getIntervalTime() - currentTime; }
    float AllTime() const { return getIntervalTime(); }
    float CurrentTime() const { return currentTime; }
    int Key() const { return key; }

    ringmerge::TimeType TimeType = ringmerge::TimeType::Init;

private:
    static inline int loopIndex = 0;
    int key;
    float currentTime = 0.0f;
    std::function<void()> timeBackCall;
    std::function<float()> getIntervalTime;
};

}  // namespace ringmerge
