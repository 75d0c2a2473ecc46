// What the offer window is shown with: the kind on offer and, for an offer taken from the side list, its parked entry.
#pragma once

#include <memory>
#include <utility>

#include "game/features/flygold/FlyGoldData.h"
#include "game/types/FlyRewardType.h"
#include "game/ui/UIInterfaces.h"

namespace ringmerge::FlyGold {

struct FlyGoldUIParameter : IUIPassParameter {
    FlyGoldUIParameter() = default;
    explicit FlyGoldUIParameter(FlyRewardType kind, std::shared_ptr<WaitMainFlyInfo> parked = nullptr)
        : type(kind), waitMainFlyInfo(std::move(parked)) {}

    FlyRewardType type = FlyRewardType::None;
    // Null for the offer of the flying icon. A parked Coin pays the gold it fixed when it spawned, which the current
    // offer's value no longer is once another reward has come.
    std::shared_ptr<WaitMainFlyInfo> waitMainFlyInfo;
};

}  // namespace ringmerge::FlyGold
