// The gold counter at the top of the screen, and the end point of the currency fly effects: gold flies to its coin
// icon, diamonds to the screen origin.
#pragma once

#include "engine/math/Vector2.h"
#include "game/ui/ArtWins.h"
#include "game/ui/UIBindArt.h"
#include "game/ui/UIInterfaces.h"

namespace ringmerge {

namespace PlayerInfo {
class GoldModule;
}

class Win_CoinWindow : public UIBindArt<CoinArtWin>, public IEffectInterface {
public:
    PlayerInfo::GoldModule* goldModule = nullptr;

    // Becomes the UI manager's effect end points; as a window under the manager's layers, it lives as long as the
    // manager does.
    void Awake() override;
    void OnShow(const IUIPassParameter* parameter) override;

    // The coin icon's screen point through the UI camera.
    engine::Vector2 GoldEffectScreenPoint() const override;
    engine::Vector2 DiamondEffectScreenPoint() const override { return {}; }

private:
    void ShowGold(double gold);
};

}  // namespace ringmerge
