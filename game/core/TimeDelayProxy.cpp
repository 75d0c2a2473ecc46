// A delay slot: arming, stopping and firing, and leaving its view when it fires or stops.
#include "game/core/TimeDelayProxy.h"

#include <utility>

#include "engine/time/Time.h"
#include "game/core/ControlView.h"

namespace ringmerge {

TimeDelayProxy::~TimeDelayProxy() {
    if (owner) owner->CompleteTimeDelayProxy(*this);
}

void TimeDelayProxy::SetData(float time, std::function<void()> delayedAction) {
    action = std::move(delayedAction);
    maxTime = time;
    curTime = 0.0f;
}

void TimeDelayProxy::Stop() {
    action = nullptr;
    curTime = 0.0f;
    if (owner) std::exchange(owner, nullptr)->CompleteTimeDelayProxy(*this);
}

void TimeDelayProxy::m_Update() {
    if (!action) return;
    curTime += engine::Time::DeltaTime();
    if (maxTime > curTime) return;
    if (owner) std::exchange(owner, nullptr)->CompleteTimeDelayProxy(*this);
    // The slot stays busy while its action runs, so a delay armed by the action takes another slot.
    firing = true;
    std::function<void()> running = std::move(action);
    action = nullptr;
    running();
    firing = false;
    curTime = 0.0f;
}

}  // namespace ringmerge
