// The delay controller's slot hand-out and per-frame pass.
#include "game/core/TimeDelayCtrl.h"

namespace ringmerge {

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
