// The offline check and the stamping routine.
#include "game/economy/OfflineTimeSystem.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/time/WallClock.h"
#include "game/core/CoDelegator.h"
#include "game/economy/OffLineTimeModule.h"
#include "game/economy/ProduceSecModule.h"

namespace ringmerge::Offline {

// Works out the offline offer from the model's seconds away and the board's income rate, while a
// routine keeps stamping the last login time. Both queries read the pointers fetched in OnInit, so
// they must not be called before it.
void OfflineTimeSystem::OnInit() {
    module = GetModel<OffLineTimeModule>();
    produceSecModule = GetModel<ProduceSecModule>();
    if (!engine::Scene::Current()) {
        LogTool::WarnLog(this, "no scene runs routines; the offline time is not stamped in this run");
        return;
    }
    CoDelegator::StartRoutine(RefreshNowTime(), "RefreshNowTime");
}

bool OfflineTimeSystem::CheckOfflineInfo() const {
    return module->offlineTime > MinOfflineSeconds && produceSecModule->ProduceSpeedSec() > 0.0;
}

double OfflineTimeSystem::OfflineIncome() const {
    // With 1000 seconds away the cap leaves 300, so a board earning 2.5 per second offers 750.
    const float seconds = std::min(static_cast<float>(module->offlineTime), static_cast<float>(MAXOFFLINETIME));
    return produceSecModule->ProduceSpeedSec() * static_cast<double>(seconds);
}

engine::Routine OfflineTimeSystem::RefreshNowTime() {
    const std::weak_ptr<const bool> system = alive;
    while (true) {
        co_await engine::WaitSeconds{StampInterval};
        // The system may be destroyed during the wait, so the token is tested before the member
        // module is touched.
        if (system.expired()) co_return;
        module->LastLoginTime.SetValue(engine::WallClock::Now());
    }
}

}  // namespace ringmerge::Offline
