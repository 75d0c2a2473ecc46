// The prize wheel's rules: the roll that picks a segment (a free tutorial spin or an advert-paid one), the result
// event, and the reward of each segment, paid through the currency commands.
#pragma once

#include <memory>

#include "game/core/AbstractParameterCommand.h"
#include "game/core/AbstractQuery.h"
#include "game/core/ISystem.h"
#include "game/types/PrizeStruct.h"
#include "game/features/spin/SpinGuideSystem.h"

namespace ringmerge {

// The wheel must stop on segment `roleID` (a row key of the spin table).
struct SpinResult {
    int roleID = 0;
};

class SpinSystem : public AbstractSystem {
public:
    // The wheel's tutorial, built from SpinGuideModule at initialisation.
    std::unique_ptr<SpinGuideSystem> guideSystem;

protected:
    void OnInit() override;
};

// True: the tutorial's free spin, which always lands on segment 2 and costs nothing. False: an advert-paid spin,
// drawn uniformly over the segments; it takes one of today's spins and sends the result, or, with none left, sends
// nothing (the draw is discarded).
class SpinStartPlayCommand : public AbstractParameterCommand<bool> {
protected:
    void OnExecute(bool free) override;
};

// The reward of segment `rollID` at the current income: Earnings as the whole gold of that many seconds of income,
// Diamond as authored; {0, None} for any other type or a segment the table lacks (logged).
class Query_SpinReward : public AbstractQuery<PrizeStruct, int> {
protected:
    PrizeStruct OnDo(int rollID) override;
};

// Pays the reward of segment `rollID` when the wheel has stopped on it; a reward of no currency pays nothing.
class PaySpinRewardCommand : public AbstractParameterCommand<int> {
protected:
    void OnExecute(int rollID) override;
};

}  // namespace ringmerge
