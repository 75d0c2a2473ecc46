// The three-choice offline earnings window: the doubled income over the time away taken as it is, times two after a
// rewarded advert, or times three for diamonds.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "game/ui/BaseUI.h"

namespace ringmerge::Offline {

class UIOffline : public BaseUI {
public:
    static constexpr int64_t MAXOFFLINETIME = 300;
    static constexpr double OFFLINEADRATIO = 2.0;
    static constexpr double OFFLINEDIAMONDRATIO = 3.0;
    static constexpr int OFFLINEDIAMONDCOST = 50;

    // The amount offered at the current showing, before the chosen ratio.
    double money = 0.0;
    engine::Ref<engine::Text> lb_money;
    engine::Ref<engine::Text> lb_adRatio;
    engine::Ref<engine::Text> lb_diamondRatio;
    engine::Ref<engine::Text> lb_diamondCost;
    // Where the gold fly effect starts.
    engine::Ref<engine::Node> startNode;

    void ReadFields(const engine::FieldReader& fields) override;
    // Writes the ratio and cost texts.
    void Awake() override;
    // Needs a parameter; without one, or with nothing to offer, the window closes.
    void OnShow(const IUIPassParameter* parameter) override;
    void OnClick(const std::string& name) override;

private:
    void Grant(double gold, double diamonds);
};

}  // namespace ringmerge::Offline
