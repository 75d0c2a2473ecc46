// A persistent level bought step by step up to a maximum, with a price per level in one currency, and the command
// that buys the next level.
#pragma once

#include <functional>
#include <string>

#include "game/core/AbstractParameterCommand.h"
#include "game/core/BindableProperty.h"
#include "game/core/ChildModule.h"
#include "game/core/LogTool.h"
#include "game/types/PrizeStruct.h"

namespace ringmerge {

class LevelData : public ChildModule {
public:
    // Price of the next level, given the current one.
    using LevelCostFun = std::function<double(int)>;

    BindableProperty<int> Level;
    int MaxLevel = 0;
    PrizeType CostType = PrizeType::Gold;
    std::string Key;
    int DefaultLevel = 0;
    LevelCostFun getLevelCostFun;

    // Priced in gold.
    void Reset(IModel& owner, std::string key, int maxLevel, LevelCostFun costFun, int defaultLevel);
    // Sets every field, loads Level from `key` (defaultLevel when absent) without notification and stores every
    // later change under `key` until the module is recycled.
    void Reset(IModel& owner, std::string key, int maxLevel, PrizeType costType, LevelCostFun costFun,
               int defaultLevel);

    bool IsMaxLevel() const { return Level.Value() >= MaxLevel; }
    double GetLevelUpCost() const { return getLevelCostFun(Level.Value()); }

private:
    UnRegisterHandle levelBinding;
};

struct LevelUpStruct {
    LevelData& levelData;
    // Level up without paying.
    bool passCheckMoney = false;
};

// Raises the level by one after charging its price, unless the level is at its maximum (warned about) or the player
// cannot pay (silent; no message).
class LevelUpDataCommand : public AbstractParameterCommand<LevelUpStruct>, public ILogInterface {
protected:
    void OnExecute(LevelUpStruct parameter) override;
};

}  // namespace ringmerge
