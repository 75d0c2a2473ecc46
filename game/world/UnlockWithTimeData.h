// An unlock that, once paid, waits a given time before it may complete, and the command that moves it on. Nothing
// completes a wait by itself: only the command with passCheckMoney does, at any time.
#pragma once

#include <cstdint>
#include <string>

#include "game/core/AbstractParameterCommand.h"
#include "game/core/BindableProperty.h"
#include "game/core/LogTool.h"
#include "game/world/UnlockData.h"

namespace ringmerge {

enum class UnlockProgressType { Lock = 0, WaitTimeLock = 1, Unlock = 2 };

class UnlockWithTimeData : public UnlockData {
public:
    // Stored under Key + "_UnlockProgress" as the member's name.
    BindableProperty<UnlockProgressType> UnlockProgress{UnlockProgressType::Lock};
    // The wait after payment, in seconds.
    float UnlockAllSec = 0.0f;
    // Local wall-clock ticks at which the wait ends; stored under Key + "_endUnlockTime".
    BindableProperty<int64_t> EndUnlockTime;

    // The unlock's reset, then the wait, the end time (default 0) and the progress (default Lock), each loaded
    // without notification and stored on every later change until the module is recycled.
    void Reset(IModel& owner, std::string key, UnlockCostFun costFun, float unlockTime, bool defaultValue);

    // Seconds from now to the end of the wait; negative once it is over.
    float LeftUnlockTime() const;

private:
    UnRegisterHandle progressBinding;
    UnRegisterHandle endTimeBinding;
};

struct UnlockTimeStruct {
    UnlockWithTimeData& unlockData;
    // Unlock at once, without paying and without waiting.
    bool passCheckMoney = false;
};

// Lock: charges the gold price and starts the wait (or unlocks at once when there is no wait). A paid wait is refused
// unless passCheckMoney, which unlocks from any state but Unlock. Refusals are warned about; a shortfall is silent.
class UnlockTimeDataCommand : public AbstractParameterCommand<UnlockTimeStruct>, public ILogInterface {
protected:
    void OnExecute(UnlockTimeStruct parameter) override;
};

}  // namespace ringmerge
