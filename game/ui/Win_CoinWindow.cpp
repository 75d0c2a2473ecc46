// The gold text follows the gold model while the window is shown.
#include "game/ui/Win_CoinWindow.h"

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "game/core/UnRegisterEx.h"
#include "game/economy/BigNumber.h"
#include "game/economy/GoldModule.h"
#include "game/ui/UI.h"

namespace ringmerge {

// Keeps the gold label in step with the gold model and tells fly effects where to end. Awake
// registers the window with the UI manager, and each OnShow subscribes to the model afresh.
void Win_CoinWindow::Awake() {
    UIBindArt::Awake();
    UI::Instance().SetEffectInterface(this);
}

void Win_CoinWindow::OnShow(const IUIPassParameter*) {
    // Without this, showing the window again while it is open would leave two gold listeners
    // registered.
    ReleaseListeners();
    goldModule = GetModel<PlayerInfo::GoldModule>();
    UnRegisterWhenCloseForm(goldModule->Gold.Register([this](double gold) { ShowGold(gold); }), *this);
    ShowGold(goldModule->Gold.Value());
}

void Win_CoinWindow::ShowGold(double gold) {
    if (engine::Text* label = UIart->mTxtCoin.Get()) label->SetText(BigNumber(gold).ToString());
}

engine::Vector2 Win_CoinWindow::GoldEffectScreenPoint() const {
    const engine::Image* coin = UIart ? UIart->mImgCoin.Get() : nullptr;
    const UI* ui = UI::Existing();
    const engine::Camera* camera = ui ? ui->UICamera() : nullptr;
    // A missing icon or camera makes the end point the screen origin.
    if (!coin || !camera) return {};
    const engine::Vector3 screen = camera->WorldToScreenPoint(coin->GetNode().Position());
    return {screen.x, screen.y};
}

}  // namespace ringmerge
