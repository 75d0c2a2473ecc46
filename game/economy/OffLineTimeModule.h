// The last time stamp of a running game ("SaveLastLoginTime", local wall-clock ticks) and the time the player was
// away, measured once when the game starts.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/core/BindableProperty.h"
#include "game/core/IModel.h"

namespace ringmerge::Offline {

class OffLineTimeModule : public AbstractModel {
public:
    // Where the stamp is stored.
    static constexpr std::string_view LastLoginTimeKey = "SaveLastLoginTime";

    BindableProperty<int64_t> LastLoginTime;
    // Whole seconds from the stamp of the previous run to this start; never recomputed during the run.
    int64_t offlineTime = 0;

    // Whole seconds from the stamp to now, truncated toward zero: 0 without a stamp, negative when the clock has
    // been set back before it.
    int64_t GetOfflineTime() const;

protected:
    void OnInit() override;
};

}  // namespace ringmerge::Offline
