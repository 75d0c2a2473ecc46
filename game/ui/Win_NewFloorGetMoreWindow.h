// The new-level window: a model of the new highest unit level on a turntable, a free unit of that level for a
// rewarded advert, and an interstitial on dismissal once the levels are past the first few.
#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "game/ui/ArtWins.h"
#include "game/ui/UIBindArt.h"
#include "game/ui/UIInterfaces.h"
#include "game/world/ItemComponent.h"

namespace ringmerge {

struct UnlockInfo : IUIPassParameter {
    int itemID = 0;  // a unit level

    UnlockInfo() = default;
    explicit UnlockInfo(int level) : itemID(level) {}
};

class Win_NewFloorGetMoreWindow : public UIBindArt<NewFloorGetMoreArtWin> {
public:
    // Dismissing the window plays an interstitial only for levels above this.
    static constexpr int InterstitialAfterLevel = 3;

    // The model shown, from the unit table's pool; none while closed.
    engine::Ref<ItemComponent> itemComponent;

    void OnShow(const IUIPassParameter* parameter) override;
    void OnClose() override;
    void OnClick(const std::string& name) override;

private:
    void RecycleModel();
};

}  // namespace ringmerge
