// Binding an unlock to storage and buying it.
#include "game/world/UnlockData.h"

#include <utility>

#include "game/core/IModel.h"
#include "game/core/RecycleBinding.h"
#include "game/economy/PrizeCommands.h"
#include "game/storage/StorageData.h"
#include "game/world/ChargeCost.h"

namespace ringmerge {

// Ties an unlock flag to its stored value and sells it for gold. Reset has to run before the
// command: it supplies the cost function the command calls and the binding that stores the flag
// when the command sets it.
void UnlockData::Reset(IModel& owner, std::string key, UnlockCostFun costFun, bool defaultValue) {
    model = &owner;
    Key = std::move(key);
    getUnlockCostFun = std::move(costFun);
    defaultUnlock = defaultValue;
    BindUntilRecycle(*this, unlockBinding,
                     SetValueAndRegister(IsUnlock, *owner.GetUtility<StorageBoolData>(), Key, defaultUnlock));
}

void UnlockCommand::OnExecute(UnlockStruct parameter) {
    UnlockData& unlockData = parameter.unlockData;
    if (unlockData.IsUnlock.Value()) {
        LogTool::WarnLog(this, "already Unlock");
        return;
    }
    // With passCheckMoney the charge is not even tried; otherwise a failed charge leaves the flag
    // untouched.
    if (!parameter.passCheckMoney &&
        !ChargeCost<PlayerInfo::ChangeGoldCommand>(*this, PrizeType::Gold, unlockData.GetUnlockCost()))
        return;
    unlockData.IsUnlock.SetValue(true);
}

}  // namespace ringmerge
