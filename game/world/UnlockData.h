// A persistent one-time unlock with a gold price, and the command that buys it.
#pragma once

#include <functional>
#include <string>

#include "game/core/AbstractParameterCommand.h"
#include "game/core/BindableProperty.h"
#include "game/core/ChildModule.h"
#include "game/core/LogTool.h"

namespace ringmerge {

class UnlockData : public ChildModule {
public:
    using UnlockCostFun = std::function<double()>;

    BindableProperty<bool> IsUnlock;
    std::string Key;
    UnlockCostFun getUnlockCostFun;
    bool defaultUnlock = false;

    // Sets every field, loads IsUnlock from `key` (defaultValue when absent) without notification and stores every
    // later change under `key` until the module is recycled.
    void Reset(IModel& owner, std::string key, UnlockCostFun costFun, bool defaultValue);

    double GetUnlockCost() const { return getUnlockCostFun(); }

private:
    UnRegisterHandle unlockBinding;
};

struct UnlockStruct {
    UnlockData& unlockData;
    // Unlock without paying.
    bool passCheckMoney = false;
};

// Unlocks after charging the gold price, unless already unlocked (warned about) or the player cannot pay (silent).
class UnlockCommand : public AbstractParameterCommand<UnlockStruct>, public ILogInterface {
protected:
    void OnExecute(UnlockStruct parameter) override;
};

}  // namespace ringmerge
