// Showing the currencies: gold in the big-number form of its whole part, diamonds in plain decimals.
#include "game/ui/CurrencyComponent.h"

#include <cmath>

#include "engine/resources/FieldReader.h"
#include "engine/text/NumberText.h"
#include "game/core/UnRegisterEx.h"
#include "game/economy/BigNumber.h"

namespace ringmerge {

// Keeps the gold and diamond labels equal to the balances in GoldModule. While enabled, the
// component listens to both values and redraws on a change; ShowGold and ShowDiamond remember what
// they last drew and skip equal values. Each currency has two optional labels, and whichever exist
// get the same text.
void CurrencyComponent::ReadFields(const engine::FieldReader& fields) {
    fields.Optional("lb_gold", lb_gold, engine::Ref<engine::Text>{});
    fields.Optional("tmp_gold", tmp_gold, engine::Ref<engine::Text>{});
    fields.Optional("lb_diamond", lb_diamond, engine::Ref<engine::Text>{});
    fields.Optional("tmp_diamond", tmp_diamond, engine::Ref<engine::Text>{});
}

void CurrencyComponent::OnEnable() {
    goldModule = GetModel<PlayerInfo::GoldModule>();
    goldHandle =
        UnRegisterWhenGameObjectDisable(goldModule->Gold.Register([this](double gold) { ShowGold(gold); }), GetNode());
    diamondHandle = UnRegisterWhenGameObjectDisable(
        goldModule->Diamond.Register([this](double diamond) { ShowDiamond(diamond); }), GetNode());
    // Draws the current balances now, so that the labels need not wait for the next change.
    UpdateView();
}

void CurrencyComponent::OnDisable() {
    goldHandle.UnRegister();
    diamondHandle.UnRegister();
}

void CurrencyComponent::UpdateView() {
    // Not yet set before the first OnEnable.
    if (!goldModule) return;
    ShowDiamond(goldModule->Diamond.Value());
    ShowGold(goldModule->Gold.Value());
}

void CurrencyComponent::ShowGold(double gold) {
    const double whole = std::floor(gold);
    // Fractions do not count: going from 1234.2 to 1234.9 keeps 1234 and builds no new text.
    if (whole == shownGold) return;
    shownGold = whole;
    const std::string text = BigNumber(whole).ToString();
    for (engine::Text* label : {lb_gold.Get(), tmp_gold.Get()})
        if (label) label->SetText(text);
}

void CurrencyComponent::ShowDiamond(double diamond) {
    // Compared unrounded, unlike gold, so a change in the fraction redraws too.
    if (diamond == shownDiamond) return;
    shownDiamond = diamond;
    const engine::Double15Text text(diamond);
    for (engine::Text* label : {lb_diamond.Get(), tmp_diamond.Get()})
        if (label) label->SetText(text.View());
}

}  // namespace ringmerge
