// What a headless run ends with: the board, the purse and the clocks, as one summary line or one JSON object.
#pragma once

#include <string>

namespace ringmerge {

struct PlayReport {
    double game_seconds = 0.0;
    double gold = 0.0;
    double diamonds = 0.0;
    double income_per_sec = 0.0;
    int expand_level = 0;
    int max_level = 0;
    int item_count = 0;
    int capacity_level = 0;
    int income_level = 0;
    long long frames = 0;
    double wall_seconds = 0.0;
    int fly_rewards_taken = 0;
    int spins = 0;

    std::string ToJson() const;
    std::string ToLine() const;
};

}  // namespace ringmerge
