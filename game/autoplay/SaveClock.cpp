// Reading the save's stamps straight from the store, before the game's models load them.
#include "game/autoplay/SaveClock.h"

#include <algorithm>

#include "engine/time/DateTime.h"
#include "game/economy/OffLineTimeModule.h"
#include "game/features/spin/SpinModule.h"
#include "game/storage/StorageData.h"
#include "game/types/StoredRange.h"

namespace ringmerge {

int64_t SaveClock::LatestStamp() {
    // Held to the stamps' range as their models hold them, so that no stored stamp can push the clock past it.
    StorageLongData storage;
    return std::max(ReadInRange(storage, Offline::OffLineTimeModule::LastLoginTimeKey, int64_t{0}, StoredTicks),
                    ReadInRange(storage, SpinModule::SpinLastResetTickKey, int64_t{0}, StoredTicks));
}

int64_t SaveClock::StartTicks(int64_t now, double awaySeconds) {
    return std::max(now, LatestStamp()) + engine::DateTime::SecondsToTicks(awaySeconds);
}

}  // namespace ringmerge
