// The unit model comes from the unit table's pool and goes back at every close, or when the window is shown again
// for another level while still open.
#include "game/ui/Win_NewFloorGetMoreWindow.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/Node.h"
#include "game/config/ConfigManager.h"
#include "game/world/PoolTables.h"
#include "game/services/AdvertisingSystem.h"
#include "game/world/CompoundSystem.h"

namespace ringmerge {

// Puts a pooled unit model on the window's turntable and handles the two answers a player can
// give. The model travels from the unit table through itemComponent, which OnClick reads to learn
// the level shown, so that read has to come before the close that returns the model. When the
// parameter, the view or the table is missing, OnShow stops early and the window stays up without
// a model.
void Win_NewFloorGetMoreWindow::OnShow(const IUIPassParameter* parameter) {
    RecycleModel();
    const auto* info = dynamic_cast<const UnlockInfo*>(parameter);
    ModelShowArtView* show = UIart->mModelShowView.Get();
    ItemConfig* items = ConfigManager::Instance().GetConfig<ItemConfig>();
    if (!info || !show || !items) return;
    ItemComponent* item = items->GetNode(show->mModelRotateContainer.Get(), info->itemID);
    if (!item) return;
    item->GetNode().SetLocalPosition({});
    item->GetNode().SetLocalRotation(engine::Quaternion::Identity());
    itemComponent = item;
}

void Win_NewFloorGetMoreWindow::OnClose() {
    RecycleModel();
}

void Win_NewFloorGetMoreWindow::RecycleModel() {
    ItemComponent* item = itemComponent.Get();
    // Clearing the reference before the hand-back makes a second call find null and return, so one
    // model is not recycled twice.
    itemComponent.Reset();
    if (!item) return;
    if (ItemConfig* items = ConfigManager::Instance().GetConfig<ItemConfig>()) items->RecycleNode(item->GetNode());
}

void Win_NewFloorGetMoreWindow::OnClick(const std::string& name) {
    if (name == "btnOK") {
        const ItemComponent* item = itemComponent.Get();
        const ItemConfigInfo* row = item ? item->ConfigInfo() : nullptr;
        // With the limit at 3, key 3 closes without an advert and key 4 plays one; no model means
        // no row, and so no advert.
        if (row && row->GetKey() > InterstitialAfterLevel) SendCommandFromPool<PlayInterstitialADCommand>();
        CloseForm(false);
    } else if (name == "btnGet") {
        SendCommand(PlayRewardADCommand([this] { GetSystem<CompoundSystem>()->AddMaxItem(); }));
        CloseForm(false);
    } else {
        UIBindArt::OnClick(name);
    }
}

}  // namespace ringmerge
