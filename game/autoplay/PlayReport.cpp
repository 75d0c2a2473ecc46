// The two texts of a run's report.
#include "game/autoplay/PlayReport.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace ringmerge {

std::string PlayReport::ToJson() const {
    const nlohmann::ordered_json json = {
        {"game_seconds", game_seconds},
        {"gold", gold},
        {"diamonds", diamonds},
        {"income_per_sec", income_per_sec},
        {"expand_level", expand_level},
        {"max_level", max_level},
        {"item_count", item_count},
        {"capacity_level", capacity_level},
        {"income_level", income_level},
        {"frames", frames},
        {"wall_seconds", wall_seconds},
        {"fly_rewards_taken", fly_rewards_taken},
        {"spins", spins},
    };
    return json.dump();
}

std::string PlayReport::ToLine() const {
    char line[512];
    std::snprintf(line, sizeof line,
                  "ringmerge: %.0f s of game time in %lld frames (%.2f s wall): gold %.0f at %.1f/s, expansion %d, "
                  "highest unit %d, %d units, capacity level %d, income level %d, %d flying rewards, %d spins, "
                  "%.0f diamonds",
                  game_seconds, frames, wall_seconds, gold, income_per_sec, expand_level, max_level, item_count,
                  capacity_level, income_level, fly_rewards_taken, spins, diamonds);
    return line;
}

}  // namespace ringmerge
