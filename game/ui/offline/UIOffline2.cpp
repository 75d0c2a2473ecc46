// The floored offer and its advert button.
#include "game/ui/offline/UIOffline2.h"

#include <cmath>

#include "engine/resources/FieldReader.h"
#include "game/economy/BigNumber.h"
#include "game/economy/GoldSource.h"
#include "game/economy/OfflineTimeSystem.h"
#include "game/economy/PrizeCommands.h"
#include "game/services/AdvertisingSystem.h"
#include "game/ui/UIEffect.h"

namespace ringmerge::Offline {

// The cap the window names is the one the offer is computed with.
static_assert(UIOffline2::MAXOFFLINETIME == OfflineTimeSystem::MAXOFFLINETIME);

void UIOffline2::ReadFields(const engine::FieldReader& fields) {
    BaseUI::ReadFields(fields);
    fields.Optional("lb_money", lb_money, engine::Ref<engine::Text>{});
    fields.Optional("startNode", startNode, engine::Ref<engine::Node>{});
}

void UIOffline2::OnShow(const IUIPassParameter*) {
    money = std::floor(GetSystem<OfflineTimeSystem>()->OfflineIncome());
    if (engine::Text* label = lb_money.Get()) label->SetText(BigNumber(money).ToString());
    if (money == 0.0) CloseForm(true);
}

void UIOffline2::OnClick(const std::string& name) {
    if (name != "btnAD") return;
    // The amount is the one offered when the advert was asked for, even if the window is shown again meanwhile.
    const double reward = money;
    SendCommand(PlayRewardADCommand([this, reward] {
        const GoldSourceScope offline(GoldSource::Offline);
        SendParameterCommand<PlayerInfo::ChangeGoldCommand>(PrizeStruct{reward, PrizeType::None}, true);
        if (const engine::Node* start = startNode.Get()) FlyGoldFrom(*start);
        CloseForm(false);
    }));
}

}  // namespace ringmerge::Offline
