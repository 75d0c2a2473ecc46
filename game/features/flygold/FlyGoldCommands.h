// The commands of the flying rewards: ending the current offer, paying a taken reward, and parking and dropping
// declined offers, each payment, park and drop told by its event.
#pragma once

#include "game/core/AbstractParameterCommand.h"
#include "game/core/ICommand.h"
#include "game/types/FlyRewardType.h"

namespace ringmerge::FlyGold {

// Nothing is on offer any more: the icon left untapped or the offer window closed. The spawn timer runs again.
class FlyGoldFinishCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};

// A taken reward: the kind and, for Coin, the gold fixed for it (FlyGoldData.Reward for the current offer, the
// parked entry's Reward for a parked one).
struct FlyRewardPayout {
    FlyRewardType type = FlyRewardType::None;
    double reward = 0.0;
};

// Pays a reward whose advert completed: Coin its gold, the buff kinds their buff for the interface's time, AddItem one
// unit of the highest level reached; then sends the payout as the event of a reward taken.
class PayFlyRewardCommand : public AbstractParameterCommand<FlyRewardPayout> {
protected:
    void OnExecute(FlyRewardPayout parameter) override;
};

// Parks an offer of the kind for FlyGoldData::MainWaitFlyTime seconds; a kind already parked keeps its entry.
class AddWaitMainFlyGoldCommand : public AbstractParameterCommand<FlyRewardType> {
protected:
    void OnExecute(FlyRewardType type) override;
};

// Drops the parked offer of the kind, marking it expired for the views that hold it; nothing when none is parked.
class RemoveWaitMainFlyGoldCommand : public AbstractParameterCommand<FlyRewardType> {
protected:
    void OnExecute(FlyRewardType type) override;
};

}  // namespace ringmerge::FlyGold
