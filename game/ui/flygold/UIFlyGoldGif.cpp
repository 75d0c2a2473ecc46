// The icon host: an offer shows the icon and starts its flight.
#include "game/ui/flygold/UIFlyGoldGif.h"

#include "engine/resources/FieldReader.h"
#include "engine/ui/Button.h"
#include "game/core/UnRegisterEx.h"
#include "game/features/flygold/FlyGoldCommands.h"
#include "game/features/flygold/FlyGoldData.h"

namespace ringmerge::FlyGold {

// Links the reward on offer to the flying icon. Awake hides the icon, OnEnable subscribes to the
// offered kind, and each kind other than None activates the icon and starts a flight. The icon's
// own currentType then tells IsIconFlying, and through it TapIcon, whether there is something to
// tap.
void UIFlyGoldGif::ReadFields(const engine::FieldReader& fields) {
    BaseUI::ReadFields(fields);
    fields.Optional("flyReward", flyReward, engine::Ref<FlyReward>{});
}

void UIFlyGoldGif::Awake() {
    BaseUI::Awake();
    if (FlyReward* icon = flyReward.Get())
        icon->GetNode().SetActive(false);
    else
        LogTool::ErrLog(this, "flyReward is not set");
}

void UIFlyGoldGif::OnEnable() {
    UnRegisterWhenGameObjectDisable(GetModel<FlyGoldData>()->CurrentType.Register([this](FlyRewardType type) {
        FlyReward* icon = flyReward.Get();
        if (type == FlyRewardType::None || !icon) return;
        // The icon deactivates its own node at the end of a flight, so each offer has to switch it
        // on again.
        icon->GetNode().SetActive(true);
        icon->StartFly();
    }),
                                    GetNode());
}

void UIFlyGoldGif::OnClose() {
    SendCommandFromPool<FlyGoldFinishCommand>();
}

bool UIFlyGoldGif::IsIconFlying() const {
    const FlyReward* icon = flyReward.Get();
    // An icon on its way out still counts, since its kind is cleared only when the exit completes.
    return icon && icon->GetNode().ActiveInHierarchy() && icon->currentType != FlyRewardType::None;
}

bool UIFlyGoldGif::TapIcon() {
    if (!IsIconFlying()) return false;
    // IsIconFlying has already ruled out an empty flyReward.
    engine::Button* button = flyReward->GetNode().GetComponent<engine::Button>();
    return button && button->Press();
}

}  // namespace ringmerge::FlyGold
