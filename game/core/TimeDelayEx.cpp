// Delay slots registered with their view.
#include "game/core/TimeDelayEx.h"

#include "game/core/ControlView.h"
#include "game/core/TimeDelayCtrl.h"

namespace ringmerge {

// Takes a slot from the shared delay controller and arms it, then ties slot and view in both
// directions.
TimeDelayProxy& TimeDelayEx::AddDelay(ControlView& view, float time, std::function<void()> action) {
    TimeDelayProxy& proxy = TimeDelayCtrl::Instance().GetDelay();
    proxy.SetData(time, std::move(action));
    return StopTimeDelayWhenControlViewDestory(proxy, view);
}

TimeDelayProxy& TimeDelayEx::StopTimeDelayWhenControlViewDestory(TimeDelayProxy& proxy, ControlView& view) {
    // The slot leaves the view's list through this pointer when it fires or stops.
    proxy.owner = &view;
    view.AddTimeDelayProxy(proxy);
    return proxy;
}

}  // namespace ringmerge
