// The currency display: gold and diamond texts that follow the currency model while their node is enabled. A text is
// rewritten only when the amount it shows changes, so a steady stream of payouts costs no formatting.
#pragma once

#include <limits>

#include "engine/scene/Copyable.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "game/core/ControlViewComponent.h"
#include "game/core/UnRegisterHandle.h"
#include "game/economy/GoldModule.h"

namespace ringmerge {

class CurrencyComponent : public ControlViewComponent {
public:
    // Each optional; a rich text is a text too.
    engine::Ref<engine::Text> lb_gold;
    engine::Ref<engine::Text> tmp_gold;
    engine::Ref<engine::Text> lb_diamond;
    engine::Ref<engine::Text> tmp_diamond;
    PlayerInfo::GoldModule* goldModule = nullptr;  // fetched when enabled

    CurrencyComponent() = default;
    // A copy carries the authored texts; it fetches the model and shows the amounts anew when enabled.
    CurrencyComponent(const CurrencyComponent& other)
        : ControlViewComponent(other),
          lb_gold(other.lb_gold),
          tmp_gold(other.tmp_gold),
          lb_diamond(other.lb_diamond),
          tmp_diamond(other.tmp_diamond) {}
    ENGINE_COPYABLE(CurrencyComponent)

    void ReadFields(const engine::FieldReader& fields) override;
    void OnEnable() override;
    // Disabling or destroying the component alone (not its node) must also stop the listeners: they point at it.
    void OnDisable() override;
    void UpdateView();

private:
    void ShowGold(double gold);
    void ShowDiamond(double diamond);

    // What the texts show: whole gold and the diamond amount; NaN until first shown.
    double shownGold = std::numeric_limits<double>::quiet_NaN();
    double shownDiamond = std::numeric_limits<double>::quiet_NaN();
    UnRegisterHandle goldHandle;
    UnRegisterHandle diamondHandle;
};

}  // namespace ringmerge
