// Showing an offer, declining it, and paying it once its advert has been watched.
#include "game/ui/flygold/UIFlyReward.h"

#include <utility>

#include "engine/math/Quaternion.h"
#include "engine/resources/FieldReader.h"
#include "engine/text/Format.h"
#include "game/core/EnumName.h"
#include "game/economy/BigNumber.h"
#include "game/features/flygold/FlyGoldSystem.h"
#include "game/services/AdvertisingSystem.h"
#include "game/ui/UI.h"
#include "game/ui/UIEffect.h"
#include "game/ui/flygold/FlyGoldUIParameter.h"

namespace ringmerge::FlyGold {

// Presents one reward offer and settles it. OnShow stores the kind and any parked entry, then
// fills the matching panel; Payout turns that state into an amount, both for display and for
// payment. Closing by button may park the offer, while the advert's callback leads to Pay, which
// pays and then closes. OnClose returns the borrowed unit model and, for the flying icon's offer,
// reports it finished.
void UIFlyReward::ReadFields(const engine::FieldReader& fields) {
    BaseUI::ReadFields(fields);
    fields.Optional("Speed", Speed, engine::Ref<FlyInformation>{});
    fields.Optional("Coin", Coin, engine::Ref<FlyInformation>{});
    fields.Optional("Boost", Boost, engine::Ref<FlyInformation>{});
    fields.Optional("AutoCollect", AutoCollect, engine::Ref<FlyInformation>{});
    fields.Optional("AddItem", AddItem, engine::Ref<FlyInformation>{});
    fields.Optional("AddCapacity", AddCapacity, engine::Ref<FlyInformation>{});
}

void UIFlyReward::Awake() {
    BaseUI::Awake();
    flyGoldData = GetModel<FlyGoldData>();
}

void UIFlyReward::OnShow(const IUIPassParameter* parameter) {
    const auto* args = dynamic_cast<const FlyGoldUIParameter*>(parameter);
    if (!args) {
        LogTool::ErrLog(this, "not find args");
        // Nothing is on offer here, so declining parks nothing.
        currentType = FlyRewardType::None;
        addWaitMain = false;
        return;
    }
    // A window shown again without a close gives its model back first.
    RecycleItemShow();
    currentType = args->type;
    waitMainFlyInfo = args->waitMainFlyInfo;
    // Tested once, when the window is shown: a kind that already has a parked entry is not parked
    // again on decline. An offer opened from such an entry is covered too while the entry is still
    // in the dictionary.
    addWaitMain = !flyGoldData->WaitMainFlyInfoDict.contains(currentType);

    const std::pair<FlyRewardType, FlyInformation*> panels[] = {
        {FlyRewardType::Speed, Speed.Get()},     {FlyRewardType::Coin, Coin.Get()},
        {FlyRewardType::Boost, Boost.Get()},     {FlyRewardType::AutoCollect, AutoCollect.Get()},
        {FlyRewardType::AddItem, AddItem.Get()}, {FlyRewardType::AddCapacity, AddCapacity.Get()},
    };
    FlyInformation* shown = nullptr;
    for (const auto& [kind, panel] : panels) {
        if (!panel) continue;
        // Panels of the other kinds are switched off here, as the window may have shown one of
        // them before.
        panel->GetNode().SetActive(kind == currentType);
        if (kind == currentType) shown = panel;
    }
    engine::Text* amount = shown ? shown->txtReward.Get() : nullptr;
    const FlyGoldSystem& system = *GetSystem<FlyGoldSystem>();
    switch (currentType) {
        case FlyRewardType::Coin:
            // Payout reads currentType and waitMainFlyInfo, so both have to be set before this
            // point. Using it here keeps the amount shown in step with the one paid.
            if (amount) amount->SetText(BigNumber(Payout().reward).ToString());
            break;
        case FlyRewardType::AutoCollect:
        case FlyRewardType::Boost:
        case FlyRewardType::Speed:
        case FlyRewardType::AddCapacity:
            // The cast drops any fraction, so a time of 90.5 would read 90s.
            if (amount)
                amount->SetText(
                    engine::Format("{0}s", static_cast<int>(system.FlyInterface->GetFlyBuffTime(currentType))));
            break;
        case FlyRewardType::AddItem: {
            ICompoundFlyInterface* compound = system.CompoundFlyInterface();
            engine::Node* container = shown ? shown->ModelContainerRotation.Get() : nullptr;
            if (!compound || !container) break;
            if (engine::Node* model = compound->GetAddItem(container)) {
                model->SetLocalPosition(engine::Vector3::Zero());
                model->SetLocalRotation(engine::Quaternion::Identity());
                // The model is on loan from the compound interface, and this reference is what
                // RecycleItemShow later uses to return it.
                ItemShow = model;
            }
            break;
        }
        default:
            LogTool::ErrLog(this, engine::Format("not find currentType:{0}", EnumName(currentType)));
            break;
    }
}

FlyRewardPayout UIFlyReward::Payout() const {
    // Only Coin carries an amount; other kinds are paid by type with 0. A Coin parked at 500 pays
    // 500 even if the current offer's Reward is now 800.
    if (currentType != FlyRewardType::Coin) return {currentType, 0.0};
    return {currentType, waitMainFlyInfo ? waitMainFlyInfo->Reward : flyGoldData->Reward};
}

void UIFlyReward::OnClick(const std::string& name) {
    if (name == "btnClose") {
        // The kind on offer, which for the flying icon's offer is the one flying.
        if (addWaitMain) SendParameterCommand<AddWaitMainFlyGoldCommand>(currentType, true);
        CloseForm(false);
    } else if (name == "btnAD" || name == "btnSubmit") {
        // The payout is the one offered when the advert was asked for.
        SendCommand(PlayRewardADCommand([this, payout = Payout()] { Pay(payout); }));
    } else {
        BaseUI::OnClick(name);
    }
}

// The close comes last because the gold effect starts from this window's position, and closing
// also clears the parked entry. The payout is taken as a copy, so later changes to the window's
// fields don't alter what is paid.
void UIFlyReward::Pay(FlyRewardPayout payout) {
    SendParameterCommand<PayFlyRewardCommand>(payout, true);
    if (payout.type == FlyRewardType::Coin) ShowGoldEffect();
    SendParameterCommand<RemoveWaitMainFlyGoldCommand>(payout.type, true);
    CloseForm(false);
}

void UIFlyReward::ShowGoldEffect() {
    UI& ui = UI::Instance();
    const IEffectInterface* target = ui.EffectInterface();
    const engine::Camera* camera = ui.UICamera();
    // Without a target or a camera only the effect is dropped; the reward has been paid already.
    if (!target || !camera) return;
    // The window's position is in world space while the target is a screen point, so the start is
    // converted to match.
    if (UIEffect* effect = ui.GetForm<UIEffect>())
        effect->ShowGoldEffect(camera->WorldToScreenPoint(GetNode().Position()), target->GoldEffectScreenPoint());
}

void UIFlyReward::OnClose() {
    RecycleItemShow();
    // An offer taken from the side list is not the one on offer: the flying icon's offer, if any, goes on.
    if (!waitMainFlyInfo) SendCommandFromPool<FlyGoldFinishCommand>();
    // Cleared only after the test above, which needs it to tell a parked offer from the flying
    // icon's.
    waitMainFlyInfo = nullptr;
}

void UIFlyReward::RecycleItemShow() {
    engine::Node* model = ItemShow.Get();
    // Emptied before the hand-back, so when both a new show and a close call this, the second
    // finds nothing to return.
    ItemShow = nullptr;
    if (!model) return;
    if (ICompoundFlyInterface* compound = GetSystem<FlyGoldSystem>()->CompoundFlyInterface())
        compound->RecycleAddItem(*model);
}

}  // namespace ringmerge::FlyGold
