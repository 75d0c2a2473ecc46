// The flying-reward rules: a spawn timer that runs only while nothing is on offer, the choice among the kinds that
// would pay something now, and the value a reward fixes when it is put on offer.
#pragma once

#include <vector>

#include "game/core/ICanUpdate.h"
#include "game/core/ISystem.h"
#include "game/core/LogTool.h"
#include "game/types/BuffType.h"
#include "game/types/FlyRewardType.h"
#include "game/features/flygold/IFlyInterface.h"

namespace ringmerge::FlyGold {

class FlyGoldData;

// The buff a reward kind grants, or None for the kinds that grant no buff.
constexpr Buff::BuffType BuffOf(FlyRewardType type) {
    switch (type) {
        case FlyRewardType::AutoCollect:
            return Buff::BuffType::AutoCollect;
        case FlyRewardType::Boost:
            return Buff::BuffType::Boost;
        case FlyRewardType::Speed:
            return Buff::BuffType::Speed;
        case FlyRewardType::AddCapacity:
            return Buff::BuffType::Capacity;
        default:
            return Buff::BuffType::None;
    }
}

class FlyGoldSystem : public AbstractSystem, public ICanUpdate, public ILogInterface {
public:
    // Seconds between spawns, counted only while nothing is on offer.
    static constexpr float FLYITEMTIME = 60.0f;

    FlyGoldSystem(IFlyInterface& flyInterface, std::vector<FlyRewardType> typeList);

    IFlyInterface* const FlyInterface;
    const std::vector<FlyRewardType> typeList;

    void OnUpdate() override;
    // Puts a reward on offer unless one is already, or it is a unit reward and the board is full.
    void SetFlyInfo(FlyRewardType type);
    // Offers one kind of the list, uniformly among those that would pay something now; none when no kind would.
    void RandomShowFlyReward();
    // The gold a reward of this kind is worth now: seconds of income for Coin, 0 for every other kind.
    double GetRewardValue(FlyRewardType type) const;
    float CurrentTime() const { return currentTime; }
    // The unit-reward side of FlyInterface; null when FlyInterface has none, and a unit reward is then never offered.
    ICompoundFlyInterface* CompoundFlyInterface() const { return compoundFlyInterface; }

protected:
    void OnInit() override;

private:
    bool CanPay(FlyRewardType type) const;
    bool IsBoardFull() const;

    ICompoundFlyInterface* const compoundFlyInterface;
    FlyGoldData* flyGoldData = nullptr;
    float currentTime = 0.0f;
    // Reused by every draw, sized for the whole list, so a draw allocates nothing.
    std::vector<FlyRewardType> candidates;
};

}  // namespace ringmerge::FlyGold
