// The loop timer's counting.
#include "game/core/LoopTimeInfo.h"

#include "engine/time/Time.h"

namespace ringmerge {

// Accumulates frame time while playing and fires the callback at most once per update, leaving a
// long frame's backlog to later updates.
LoopTimeInfo::LoopTimeInfo(std::function<float()> getInterval, bool isStart, std::function<void()> callBack)
    : TimeType(isStart ? ringmerge::TimeType::Play : ringmerge::TimeType::Init),
      key(loopIndex++),
      timeBackCall(std::move(callBack)),
      getIntervalTime(std::move(getInterval)) {}

void LoopTimeInfo::OnUpdate() {
    if (TimeType != ringmerge::TimeType::Play) return;
    currentTime += engine::Time::DeltaTime();
    const float interval = getIntervalTime();
    if (interval < currentTime) {
        // Subtracted before the call, so a StopCounting inside the callback still leaves zero.
        currentTime -= interval;
        timeBackCall();
    }
}

}  // namespace ringmerge
