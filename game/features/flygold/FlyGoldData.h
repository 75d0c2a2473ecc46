// The flying-reward state of the run: the reward on offer with the gold it fixed when it spawned, and the declined
// offers parked for a while, at most one per kind. Nothing of it is stored.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "game/core/BindableProperty.h"
#include "game/core/IModel.h"
#include "game/types/FlyRewardType.h"

namespace ringmerge::FlyGold {

// One parked offer. Views keep the shared entry, so an entry dropped from the model reads as expired to them.
class WaitMainFlyInfo {
public:
    WaitMainFlyInfo(FlyRewardType type, int64_t endTime, double reward)
        : Type(type), EndTime(endTime), Reward(reward) {}

    const FlyRewardType Type;
    // Local wall-clock ticks at which the offer expires.
    int64_t EndTime;
    // The gold a parked Coin pays: the amount fixed when that Coin spawned; 0 for other kinds.
    const double Reward;
};

struct AddWaitMainFlyGoldEvent {
    std::shared_ptr<WaitMainFlyInfo> waitMainFlyInfo;
};

struct RemoveWaitMainFlyGoldEvent {
    std::shared_ptr<WaitMainFlyInfo> waitMainFlyInfo;
};

class FlyGoldData : public AbstractModel {
public:
    // Seconds a parked offer stays.
    static constexpr float MainWaitFlyTime = 15.0f;

    // The reward flying or open in the offer window; None when there is none.
    BindableProperty<FlyRewardType> CurrentType{FlyRewardType::None};
    // Gold paid by the current Coin reward; 0 for other kinds.
    double Reward = 0.0;
    std::map<FlyRewardType, std::shared_ptr<WaitMainFlyInfo>> WaitMainFlyInfoDict;

protected:
    void OnInit() override { CurrentType.SetValueWithoutEvent(FlyRewardType::None); }
};

}  // namespace ringmerge::FlyGold
