// The delay controller: a reusable list of delay slots advanced once per frame. The list only grows; its length is
// the peak number of delays pending at once.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/core/SingletonComponent.h"
#include "game/core/TimeDelayProxy.h"

namespace ringmerge {

class TimeDelayCtrl : public SingletonComponent<TimeDelayCtrl> {
public:
    void AddDelay(float time, std::function<void()> action) { GetDelay().SetData(time, std::move(action)); }
    // The first free slot, or a new one appended when every slot is busy.
    TimeDelayProxy& GetDelay();
    void StopDelay(TimeDelayProxy& proxy) { proxy.Stop(); }
    size_t SlotCount() const { return delayList.size(); }

    void Update() override;

private:
    std::vector<std::unique_ptr<TimeDelayProxy>> delayList;
};

}  // namespace ringmerge
