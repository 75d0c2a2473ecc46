// The prize wheel's daily allowance: advert-paid spins left today ("adPlayCountData") and the local wall-clock
// ticks of the last daily refill ("spinLastResetTickData").
#pragma once

#include <cstdint>
#include <string_view>

#include "game/core/BindableProperty.h"
#include "game/core/IModel.h"

namespace ringmerge {

class SpinModule : public AbstractModel {
public:
    // The daily allowance, restored by the refill.
    static constexpr int maxCount = 10;
    // Where the refill's ticks are stored.
    static constexpr std::string_view SpinLastResetTickKey = "spinLastResetTickData";

    BindableProperty<int> AdPlayCountData;
    // 0 until the first refill.
    BindableProperty<int64_t> SpinLastResetTickData;

protected:
    // Loads both values, then refills when the stored day is not today's local day (earlier or later). The refill is
    // judged only here: a game left running past midnight keeps its count until the next start.
    void OnInit() override;
};

}  // namespace ringmerge
