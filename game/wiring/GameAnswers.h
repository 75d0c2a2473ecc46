// What the models ask of the game as a whole, answered where every subsystem can be seen: the board's income rate,
// the strength of each buff, and the flying rewards' sizes and unit reward. A utility of the one architecture, so
// it lives exactly as long as the models it answers.
#pragma once

#include <string_view>

#include "game/core/IUtility.h"
#include "game/economy/ProduceSecModule.h"
#include "game/features/flygold/IFlyInterface.h"
#include "game/types/BuffType.h"

namespace ringmerge {

class GameAnswers final : public IUtility,
                          public IProduceSpeedSec,
                          public Buff::IBuffInterface,
                          public FlyGold::ICompoundFlyInterface {
public:
    // The board's income per second from the unit counts, their attack values and the capacity level.
    double ProduceSpeedSec(ProduceSecModule& module) override;
    // Boost 1.0, Speed 0.25, any other type 1.0.
    float GetBuffRatio(Buff::BuffType type) const override;

    // Flying rewards always run; Coin, AutoCollect, Boost and Speed are worth 60 seconds, every other kind 0.
    bool IsFlyStart() override { return true; }
    float GetFlyBuffTime(FlyRewardType type) override;
    bool IsIteMax() override;
    bool AddMaxItem() override;
    // A unit model of the highest level reached, from the item table's pool.
    engine::Node* GetAddItem(engine::Node* parent) override;
    void RecycleAddItem(engine::Node& node) override;
    std::string_view GetItemImageStr() override { return "FlyMainSpeed"; }
};

}  // namespace ringmerge
