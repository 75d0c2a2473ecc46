// Binding a level to storage and buying the next one.
#include "game/world/LevelData.h"

#include <algorithm>
#include <utility>

#include "game/core/IModel.h"
#include "game/core/RecycleBinding.h"
#include "game/economy/PrizeCommands.h"
#include "game/storage/StorageData.h"
#include "game/world/ChargeCost.h"

namespace ringmerge {

// Binds a level to its stored value and sells the next step: Reset must run first, since it
// supplies the price function, maximum and currency that LevelUpDataCommand relies on.
void LevelData::Reset(IModel& owner, std::string key, int maxLevel, LevelCostFun costFun, int defaultLevel) {
    Reset(owner, std::move(key), maxLevel, PrizeType::Gold, std::move(costFun), defaultLevel);
}

void LevelData::Reset(IModel& owner, std::string key, int maxLevel, PrizeType costType, LevelCostFun costFun,
                      int defaultLevel) {
    model = &owner;
    Key = std::move(key);
    MaxLevel = maxLevel;
    CostType = costType;
    getLevelCostFun = std::move(costFun);
    DefaultLevel = defaultLevel;
    // The fields above are set first because the binding reads them. The accepted range stretches
    // to include the default: a maximum of 10 gives 0 to 10, or -1 to 10 with a default of -1.
    BindUntilRecycle(*this, levelBinding,
                     SetValueAndRegister(Level, *owner.GetUtility<StorageIntData>(), Key, DefaultLevel,
                                         {std::min(0, DefaultLevel), std::max(MaxLevel, DefaultLevel)}));
}

void LevelUpDataCommand::OnExecute(LevelUpStruct parameter) {
    LevelData& levelData = parameter.levelData;
    if (levelData.IsMaxLevel()) {
        LogTool::WarnLog(this, "level is max");
        return;
    }
    // passCheckMoney short-circuits the test, so nothing is charged. Otherwise the charge precedes
    // the raise, because the price is computed from the current level.
    if (!parameter.passCheckMoney &&
        !ChargeCost<PlayerInfo::ChangePrizeCommand>(*this, levelData.CostType, levelData.GetLevelUpCost()))
        return;
    AddToProperty(levelData.Level, 1);
}

}  // namespace ringmerge
