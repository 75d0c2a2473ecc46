// The player's two currencies, gold and diamonds, stored under "<key>_Gold_World_0" and "<key>_Diamond_World_0".
// Amounts are never clamped: callers check with PlayerSystem before they spend.
#pragma once

#include <string>

#include "game/core/BindableProperty.h"
#include "game/core/IModel.h"
#include "game/types/PrizeStruct.h"

namespace ringmerge::PlayerInfo {

class GoldModule : public AbstractModel {
public:
    GoldModule();

    BindableProperty<double> Gold;
    BindableProperty<double> Diamond;

    // The property of a currency type, or nullptr for a type that is no currency (None, Earnings).
    BindableProperty<double>* GetCurrency(PrizeType type);

    // Moves both currencies to the keys of another prefix, loading what is stored there (0 when absent) with
    // notification. The old keys keep their values.
    void ChangeKey(std::string newKey);

protected:
    void OnInit() override;

private:
    void SetKey(std::string newKey);
    void PaceGold() const;

    std::string key;
    // Built from `key` once, so that each write of a frequently paid currency needs no key text of its own.
    std::string goldKey;
    std::string diamondKey;
};

}  // namespace ringmerge::PlayerInfo
