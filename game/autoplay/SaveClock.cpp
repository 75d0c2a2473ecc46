// Reading the save's stamps straight from the store, before the game's models load them.
#include "game/autoplay/SaveClock.h"

#include <algorithm>

#include "engine/time/DateTime.h"
#include "game/economy/OffLineTimeModule.h"
#include "game/features/spin/SpinModule.h"
#include "game/storage/StorageData.h"

namespace ringmerge {

int64_t SaveClock::LatestStamp() {
    StorageLongData storage;
    return std::max(storage.GetLocalValue(Offline::OffLineTimeModule::LastLoginTimeKey, 0),
                    storage.GetLocalValue(SpinModule::SpinLastResetTickKey, 0));
}

int64_t SaveClock::StartTicks(int64_t now, double awaySeconds) {
    return std::max(now, LatestStamp()) + engine::DateTime::SecondsToTicks(awaySeconds);
}

}  // namespace ringmerge
