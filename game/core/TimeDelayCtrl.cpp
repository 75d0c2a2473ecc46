// Delay slots: arming, stopping, firing and hand-out.
#include "game/core/TimeDelayCtrl.h"

#include <utility>

#include "engine/time/Time.h"
#include "game/core/ControlView.h"

namespace ringmerge {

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

TimeDelayProxy& TimeDelayCtrl::GetDelay() {
    for (const auto& slot : delayList)
        if (slot->IsIdle()) return *slot;
    return *delayList.emplace_back(std::make_unique<TimeDelayProxy>());
}

void TimeDelayCtrl::Update() {
    for (size_t i = 0; i < delayList.size(); ++i)
        delayList[i]->m_Update();
}

}  // namespace ringmerge
