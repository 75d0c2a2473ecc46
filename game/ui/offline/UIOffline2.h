// The offline earnings window the main window opens: the board's income over the time away, floored, paid in gold
// once the player has watched a rewarded advert.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "game/ui/BaseUI.h"

namespace ringmerge::Offline {

class UIOffline2 : public BaseUI {
public:
    static constexpr int64_t MAXOFFLINETIME = 300;

    // The amount offered at the current showing.
    double money = 0.0;
    engine::Ref<engine::Text> lb_money;
    // Where the gold fly effect starts.
    engine::Ref<engine::Node> startNode;

    void ReadFields(const engine::FieldReader& fields) override;
    // Closes at once when there is nothing to offer.
    void OnShow(const IUIPassParameter* parameter) override;
    void OnClick(const std::string& name) override;
};

}  // namespace ringmerge::Offline
