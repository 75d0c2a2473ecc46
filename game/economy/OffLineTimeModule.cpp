// Loading the stamp and measuring the time away.
#include "game/economy/OffLineTimeModule.h"

#include "engine/prefs/Prefs.h"
#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"
#include "game/core/UnRegisterEx.h"
#include "game/storage/StorageData.h"

namespace ringmerge::Offline {

void OffLineTimeModule::OnInit() {
    SetValueAndRegister(LastLoginTime, *GetUtility<StorageLongData>(), LastLoginTimeKey, int64_t{0}, StoredTicks);
    // The stamp moves every two seconds; it may wait for the store's pace.
    engine::Prefs::Store().PaceKey(LastLoginTimeKey);
    offlineTime = GetOfflineTime();
}

int64_t OffLineTimeModule::GetOfflineTime() const {
    // Without this check, 0 would count as a real moment.
    if (LastLoginTime.Value() == 0) return 0;
    return (engine::WallClock::Now() - LastLoginTime.Value()) / engine::DateTime::TicksPerSecond;
}

}  // namespace ringmerge::Offline
