// Loading the spin allowance and its daily refill.
#include "game/features/spin/SpinModule.h"

#include "engine/time/WallClock.h"
#include "game/core/UnRegisterEx.h"
#include "game/storage/StorageData.h"
#include "game/util/ComTool.h"

namespace ringmerge {

// Both values are loaded before the reset check, which judges the stored ticks. A refill also
// stamps the current time, so a later start on the same day keeps the remaining count.
void SpinModule::OnInit() {
    SetValueAndRegister(AdPlayCountData, *GetUtility<StorageIntData>(), "adPlayCountData", maxCount);
    SetValueAndRegister(SpinLastResetTickData, *GetUtility<StorageLongData>(), SpinLastResetTickKey, int64_t{0});
    if (!ComTool::IsNeedReset(SpinLastResetTickData.Value())) return;
    AdPlayCountData.SetValue(maxCount);
    SpinLastResetTickData.SetValue(engine::WallClock::Now());
}

}  // namespace ringmerge
