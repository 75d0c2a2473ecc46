// The layer window that hosts the flying reward icon: shown when the world starts, it starts the icon's flight each
// time a reward is put on offer.
#pragma once

#include "engine/scene/Object.h"
#include "game/ui/BaseUI.h"
#include "game/ui/flygold/FlyReward.h"

namespace ringmerge::FlyGold {

class UIFlyGoldGif : public BaseUI {
public:
    engine::Ref<FlyReward> flyReward;

    void ReadFields(const engine::FieldReader& fields) override;
    // Hides the icon until a reward comes.
    void Awake() override;
    // Listens for offers while the window's node is enabled.
    void OnEnable() override;
    // Nothing is on offer once the host is gone.
    void OnClose() override;

    // Whether the icon is on screen carrying a reward.
    bool IsIconFlying() const;
    // Taps the icon through its button, as a player would; false when no icon is on screen.
    bool TapIcon();
};

}  // namespace ringmerge::FlyGold
