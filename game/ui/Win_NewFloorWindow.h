// The new-floor window: a copy of the finished house on a turntable, showing its finished look, and an interstitial
// when the player dismisses it.
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "game/ui/ArtWins.h"
#include "game/ui/UIBindArt.h"
#include "game/ui/UIInterfaces.h"

namespace ringmerge {

struct UnlockHouseInfo : IUIPassParameter {
    engine::Node* HouseTransform = nullptr;  // the built house

    UnlockHouseInfo() = default;
    explicit UnlockHouseInfo(engine::Node* house) : HouseTransform(house) {}
};

class Win_NewFloorWindow : public UIBindArt<NewFloorArtWin> {
public:
    // The copy of the house shown; none while closed.
    engine::Ref<engine::Node> houseTransform;

    void OnShow(const IUIPassParameter* parameter) override;
    void OnClose() override;
    void OnClick(const std::string& name) override;

private:
    void DestroyCopy();
};

}  // namespace ringmerge
