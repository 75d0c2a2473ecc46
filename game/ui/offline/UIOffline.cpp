// The three choices of the offline window and what each pays.
#include "game/ui/offline/UIOffline.h"

#include "engine/resources/FieldReader.h"
#include "engine/text/Format.h"
#include "game/economy/BigNumber.h"
#include "game/economy/GoldSource.h"
#include "game/economy/OfflineTimeSystem.h"
#include "game/economy/PlayerSystem.h"
#include "game/economy/PrizeCommands.h"
#include "game/services/AdvertisingSystem.h"
#include "game/ui/UIEffect.h"

namespace ringmerge::Offline {

// The cap the window names is the one the offer is computed with.
static_assert(UIOffline::MAXOFFLINETIME == OfflineTimeSystem::MAXOFFLINETIME);

void UIOffline::ReadFields(const engine::FieldReader& fields) {
    BaseUI::ReadFields(fields);
    // Each reference defaults to empty when its field is absent, so every later use tests Get()
    // first.
    fields.Optional("lb_money", lb_money, engine::Ref<engine::Text>{});
    fields.Optional("lb_adRatio", lb_adRatio, engine::Ref<engine::Text>{});
    fields.Optional("lb_diamondRatio", lb_diamondRatio, engine::Ref<engine::Text>{});
    fields.Optional("lb_diamondCost", lb_diamondCost, engine::Ref<engine::Text>{});
    fields.Optional("startNode", startNode, engine::Ref<engine::Node>{});
}

void UIOffline::Awake() {
    BaseUI::Awake();
    // Ratios and cost are constants, so writing them once here is enough; OnShow rewrites only the
    // amount.
    if (engine::Text* label = lb_adRatio.Get()) label->SetText(engine::Format("x{0}", OFFLINEADRATIO));
    if (engine::Text* label = lb_diamondRatio.Get()) label->SetText(engine::Format("x{0}", OFFLINEDIAMONDRATIO));
    if (engine::Text* label = lb_diamondCost.Get()) label->SetText(engine::Format("{0}", OFFLINEDIAMONDCOST));
}

void UIOffline::OnShow(const IUIPassParameter* parameter) {
    if (!parameter) {
        LogTool::ErrLog(this, "没有消息内容");
        if (engine::Text* label = lb_money.Get()) label->SetText("");
        CloseForm(false);
        return;
    }
    // The doubling is already part of the base that all three buttons pay from. With an income of
    // 100, money is 200: closing pays 200, the advert 400 and the diamonds 600.
    money = OFFLINEADRATIO * GetSystem<OfflineTimeSystem>()->OfflineIncome();
    if (engine::Text* label = lb_money.Get()) label->SetText(BigNumber(money).ToString());
    // Only an exact zero closes the window; nothing is floored here, so an income of 0.25 still
    // offers 0.5.
    if (money == 0.0) CloseForm(true);
}

void UIOffline::OnClick(const std::string& name) {
    if (name == "btnClose") {
        // Closing also pays: it takes the base offer at no diamond cost.
        Grant(money, 0.0);
    } else if (name == "btnAD") {
        // The amount is the one offered when the advert was asked for, even if the window is shown again meanwhile.
        const double reward = money * OFFLINEADRATIO;
        // The click itself pays nothing; Grant, which also closes the window, runs only when the
        // command calls back.
        SendCommand(PlayRewardADCommand([this, reward] { Grant(reward, 0.0); }));
    } else if (name == "btnDiamond") {
        // The balance is checked before Grant, which does no check itself; on failure nothing is
        // paid and the window stays open.
        if (!GetSystem<PlayerInfo::PlayerSystem>()->CheckEnoughCount(PrizeType::Diamond, OFFLINEDIAMONDCOST, true))
            return;
        Grant(money * OFFLINEDIAMONDRATIO, -OFFLINEDIAMONDCOST);
    }
}

void UIOffline::Grant(double gold, double diamonds) {
    // Must be declared before the gold command, so that the Offline source is in force while it
    // runs.
    const GoldSourceScope offline(GoldSource::Offline);
    SendParameterCommand<PlayerInfo::ChangeGoldCommand>(PrizeStruct{gold, PrizeType::None}, true);
    // A negative amount is a charge, -50 for the diamond choice; zero skips the command.
    if (diamonds != 0.0)
        SendParameterCommand<PlayerInfo::ChangeDiamondCommand>(PrizeStruct{diamonds, PrizeType::None}, true);
    if (const engine::Node* start = startNode.Get()) FlyGoldFrom(*start);
    CloseForm(false);
}

}  // namespace ringmerge::Offline
