// Binding a timed unlock to storage and moving it through payment, wait and unlock.
#include "game/world/UnlockWithTimeData.h"

#include <utility>

#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"
#include "game/core/IModel.h"
#include "game/core/RecycleBinding.h"
#include "game/economy/PrizeCommands.h"
#include "game/storage/StorageData.h"
#include "game/storage/StorageEnumData.h"
#include "game/world/ChargeCost.h"

namespace ringmerge {

// Extends the plain unlock with a stored end time and a stored progress, and moves it from payment
// through the wait to the unlock. Reset binds all three values to storage, so each SetValue in the
// command is also saved. The command charges first, then either starts the wait or unlocks.
void UnlockWithTimeData::Reset(IModel& owner, std::string key, UnlockCostFun costFun, float unlockTime,
                               bool defaultValue) {
    // The parameter is moved away here; the storage keys below are built from the member Key,
    // which this call sets.
    UnlockData::Reset(owner, std::move(key), std::move(costFun), defaultValue);
    UnlockAllSec = unlockTime;
    BindUntilRecycle(
        *this, endTimeBinding,
        SetValueAndRegister(EndUnlockTime, *owner.GetUtility<StorageLongData>(), Key + "_endUnlockTime", int64_t{0},
                            StoredTicks));
    BindUntilRecycle(*this, progressBinding,
                     SetValueAndRegister(UnlockProgress, *owner.GetUtility<StorageEnumData>(), Key + "_UnlockProgress",
                                         UnlockProgressType::Lock));
}

float UnlockWithTimeData::LeftUnlockTime() const {
    // An end 30 seconds ahead gives 30, one 5 seconds past gives -5. Before any payment the end
    // time is its default 0, so the result is far below zero.
    return static_cast<float>(engine::DateTime::TicksToSeconds(EndUnlockTime.Value() - engine::WallClock::Now()));
}

void UnlockTimeDataCommand::OnExecute(UnlockTimeStruct parameter) {
    UnlockWithTimeData& unlockData = parameter.unlockData;
    // IsUnlock alone decides whether anything is left to do; the progress is not asked.
    if (unlockData.IsUnlock.Value()) {
        LogTool::WarnLog(this, "this is ready unlock");
        return;
    }
    if (!parameter.passCheckMoney) {
        // Checked ahead of the charge, so that a second request during the wait does not cost gold
        // again.
        if (unlockData.UnlockProgress.Value() == UnlockProgressType::WaitTimeLock) {
            LogTool::WarnLog(this, "already wait time");
            return;
        }
        if (!ChargeCost<PlayerInfo::ChangeGoldCommand>(*this, PrizeType::Gold, unlockData.GetUnlockCost())) return;
        if (unlockData.UnlockAllSec > 0.0f) {
            // The end time is set before the progress, so a listener told of WaitTimeLock already
            // reads the right remaining time.
            unlockData.EndUnlockTime.SetValue(
                engine::WallClock::Now() +
                engine::DateTime::SecondsToTicks(static_cast<double>(unlockData.UnlockAllSec)));
            unlockData.UnlockProgress.SetValue(UnlockProgressType::WaitTimeLock);
            return;
        }
    }
    // Reached with passCheckMoney, or after paying when UnlockAllSec is 0 or less.
    unlockData.IsUnlock.SetValue(true);
    unlockData.UnlockProgress.SetValue(UnlockProgressType::Unlock);
}

}  // namespace ringmerge
