// Whether the player can afford a price, telling them when they cannot.
#pragma once

#include "game/core/ISystem.h"
#include "game/types/PrizeStruct.h"

namespace ringmerge::PlayerInfo {

class GoldModule;

class PlayerSystem : public AbstractSystem {
public:
    // True when `count` is at most the currency held; equality is affordable. A shortfall shows the shortage message
    // when asked to. A type that is no currency is logged as an error and never affordable. Changes nothing.
    bool CheckEnoughCount(PrizeType prizeType, double count, bool isShowMessage) const;

protected:
    void OnInit() override;

private:
    GoldModule* goldModule = nullptr;
};

}  // namespace ringmerge::PlayerInfo
