// The affordability check and its shortage texts.
#include "game/economy/PlayerSystem.h"

#include <string_view>

#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "game/core/EnumName.h"
#include "game/core/MessageHost.h"
#include "game/economy/GoldModule.h"

namespace ringmerge::PlayerInfo {

// Compares a price with the currency held in GoldModule, which OnInit must have fetched before the
// first check. A type without a currency returns before any message is shown; among real
// currencies, a shortage of anything but Diamond is worded as cash.
void PlayerSystem::OnInit() {
    goldModule = GetModel<GoldModule>();
}

bool PlayerSystem::CheckEnoughCount(PrizeType prizeType, double count, bool isShowMessage) const {
    const BindableProperty<double>* currency = goldModule->GetCurrency(prizeType);
    if (!currency) {
        engine::Log::Error(engine::Format("没有找到货币类型 prizeType:{0}", EnumName(prizeType)));
        return false;
    }
    const bool enough = count <= currency->Value();
    if (!enough && isShowMessage)
        MessageHost::ShowMessage(prizeType == PrizeType::Diamond ? "Not much diamonds" : "Not much cash");
    return enough;
}

}  // namespace ringmerge::PlayerInfo
