// One purchase pattern for the four commands: price, affordability with the shortage message, payment before the
// rule, or the rule as the reward of an advert (it re-checks its own limits when it finally runs).
#include "game/world/BoardCommands.h"

#include "game/economy/PlayerSystem.h"
#include "game/economy/PrizeCommands.h"
#include "game/services/AdvertisingSystem.h"
#include "game/world/BoardQueries.h"
#include "game/world/CompoundSystem.h"

namespace ringmerge {
namespace {

template <typename TPriceQuery>
void Purchase(ICommand& command, void (CompoundSystem::*rule)()) {
    CompoundSystem* board = command.GetSystem<CompoundSystem>();
    const double cost = command.SendQueryFromPool<TPriceQuery>();
    if (command.GetSystem<PlayerInfo::PlayerSystem>()->CheckEnoughCount(PrizeType::Gold, cost, true)) {
        command.SendParameterCommand<PlayerInfo::ChangeGoldCommand>(PrizeStruct{-cost, PrizeType::None}, true);
        (board->*rule)();
        return;
    }
    command.SendCommand(PlayRewardADCommand([board, rule] { (board->*rule)(); }));
}

}  // namespace

void Command_AddItem::OnExecute() {
    if (GetSystem<CompoundSystem>()->IsFull()) return;
    Purchase<Query_GeneraItemCost>(*this, &CompoundSystem::GeneraItem);
}

void Command_MergeItem::OnExecute() {
    if (GetSystem<CompoundSystem>()->CompoundItemID() <= 0) return;
    Purchase<Query_CompoundCost>(*this, &CompoundSystem::Compound);
}

void Command_IncomeUp::OnExecute() {
    Purchase<Query_IncomeCost>(*this, &CompoundSystem::IncomeUp);
}

// At the top capacity level there is no price and nothing to buy.
void Command_CapacityUp::OnExecute() {
    if (!GetSystem<CompoundSystem>()->CanRaiseCapacity()) return;
    Purchase<Query_AddCapacityCost>(*this, &CompoundSystem::CapacityUp);
}

}  // namespace ringmerge
