// The composition root: the one architecture of the game, which registers every utility, model and system in a
// fixed order on its first access, and answers the questions some models ask of the game as a whole.
#pragma once

#include <string_view>

#include "game/core/Architecture.h"
#include "game/core/LogTool.h"
#include "game/economy/BuffType.h"
#include "game/economy/ProduceSecModule.h"

namespace ringmerge {

class App : public Architecture<App>, public ILogInterface, public IProduceSpeedSec, public Buff::IBuffInterface {
public:
    // The prefix of the merge board's storage keys.
    static constexpr std::string_view SaveKey = "P195";

    // The board's income per second from the unit counts, their attack values and the capacity level.
    double ProduceSpeedSec(ProduceSecModule& module) override;
    // Boost 1.0, Speed 0.25, any other type 1.0.
    float GetBuffRatio(Buff::BuffType type) const override;

protected:
    void Init() override;
};

}  // namespace ringmerge
