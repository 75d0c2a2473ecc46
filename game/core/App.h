// The composition root: the one architecture of the game, which registers every utility, model and system in a
// fixed order on its first access, and answers the questions some models ask of the game as a whole.
#pragma once

#include <string_view>

#include "game/core/Architecture.h"
#include "game/core/LogTool.h"
#include "game/economy/BuffType.h"
#include "game/economy/ProduceSecModule.h"
#include "game/features/flygold/IFlyInterface.h"

namespace ringmerge {

class App : public Architecture<App>,
            public ILogInterface,
            public IProduceSpeedSec,
            public Buff::IBuffInterface,
            public FlyGold::ICompoundFlyInterface {
public:
    // The prefix of the merge board's storage keys.
    static constexpr std::string_view SaveKey = "P195";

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

protected:
    void Init() override;
};

}  // namespace ringmerge
