// One delay slot: an action that runs once its armed time has passed in scaled game time. A slot whose action is
// empty is free for the delay controller to hand out again.
#pragma once

#include <functional>

namespace ringmerge {

class ControlView;

class TimeDelayProxy {
public:
    float curTime = 0.0f;
    float maxTime = 0.0f;
    std::function<void()> action;

    TimeDelayProxy() = default;
    // A slot that goes with its controller (the scene ending) leaves its view, which may be destroyed later.
    ~TimeDelayProxy();
    TimeDelayProxy(const TimeDelayProxy&) = delete;
    TimeDelayProxy& operator=(const TimeDelayProxy&) = delete;

    void SetData(float time, std::function<void()> delayedAction);
    void Stop();
    bool IsIdle() const { return !action && !firing; }
    // Advances by the frame's scaled time and fires when the armed time is reached.
    void m_Update();

private:
    friend class TimeDelayEx;
    // The view this delay is tied to: the slot leaves the view's list when it fires or stops, so a view never holds
    // a slot that has been handed out again; the view stops the delay if it is destroyed first.
    ControlView* owner = nullptr;
    bool firing = false;
};

}  // namespace ringmerge
