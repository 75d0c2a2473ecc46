// Currency changes and the events that announce them.
#include "game/economy/PrizeCommands.h"

#include "engine/prefs/Prefs.h"
#include "game/economy/GoldModule.h"

namespace ringmerge::PlayerInfo {
namespace {

// Adds the change to the currency `prize` names and announces it; nothing when `prize` is no currency.
void Change(const ICommandRole& command, PrizeStruct change) {
    BindableProperty<double>* currency = command.GetModel<GoldModule>()->GetCurrency(change.prize);
    if (!currency) return;
    AddToProperty(*currency, change.changeValue);
    // A purchase or a reward: what a player would miss after a crash, unlike gold ticking in from hits.
    engine::Prefs::Store().MarkDue();
    command.SendEvent(change);
}

}  // namespace

void ChangeGoldCommand::OnExecute(PrizeStruct parameter) {
    Change(*this, {parameter.changeValue, PrizeType::Gold});
}

void ChangeDiamondCommand::OnExecute(PrizeStruct parameter) {
    Change(*this, {parameter.changeValue, PrizeType::Diamond});
}

void ChangePrizeCommand::OnExecute(PrizeStruct parameter) {
    Change(*this, parameter);
}

void ClearPrizeCommand::OnExecute() {
    GoldModule& goldModule = *GetModel<GoldModule>();
    goldModule.Gold.SetValue(0.0);
    goldModule.Diamond.SetValue(0.0);
}

}  // namespace ringmerge::PlayerInfo
