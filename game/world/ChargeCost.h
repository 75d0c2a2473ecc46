// Paying the price of a purchase from a command: asked without a message, charged only when the player can pay.
#pragma once

#include "game/core/ICommand.h"
#include "game/economy/PlayerSystem.h"
#include "game/types/PrizeStruct.h"

namespace ringmerge {

// True when `cost` in `costType` was affordable and has been charged through TChangeCommand, a pooled currency
// change command; false, with nothing charged, otherwise.
template <typename TChangeCommand>
bool ChargeCost(const ICommandRole& command, PrizeType costType, double cost) {
    if (!command.GetSystem<PlayerInfo::PlayerSystem>()->CheckEnoughCount(costType, cost, false)) return false;
    command.SendParameterCommand<TChangeCommand>({-cost, costType}, true);
    return true;
}

}  // namespace ringmerge
