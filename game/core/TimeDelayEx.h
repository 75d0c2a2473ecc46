// Delays tied to a view controller: destroying the controller first cancels them.
#pragma once

#include <functional>

#include "game/core/TimeDelayProxy.h"

namespace ringmerge {

class ControlView;

class TimeDelayEx {
public:
    // Arms a delay slot with `action`; when it fires it is first removed from the view, then the action runs.
    static TimeDelayProxy& AddDelay(ControlView& view, float time, std::function<void()> action);
    // Ties an armed slot to the view so that the view's destroy step stops it.
    static TimeDelayProxy& StopTimeDelayWhenControlViewDestory(TimeDelayProxy& proxy, ControlView& view);
};

}  // namespace ringmerge
