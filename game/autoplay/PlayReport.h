// What a headless run ends with: the board, the purse and the clocks, as one summary line, one JSON object or one
// row of a timeline.
#pragma once

#include <array>
#include <string>

namespace ringmerge {

struct PlayReport {
    static constexpr size_t UnitLevels = 8;

    double game_seconds = 0.0;
    double gold = 0.0;
    double diamonds = 0.0;
    double income_per_sec = 0.0;
    int expand_level = 0;
    int max_level = 0;
    int item_count = 0;
    // The units of each level, 1 to 8.
    std::array<int, UnitLevels> units{};
    int capacity_level = 0;
    int income_level = 0;
    long long frames = 0;
    double wall_seconds = 0.0;
    int fly_rewards_taken = 0;
    int spins = 0;
    // Gold paid by the offline offers.
    double offline_income_taken = 0.0;

    std::string ToJson() const;
    std::string ToLine() const;
    // The timeline's header, and this report as one of its rows.
    static std::string CsvHeader();
    std::string ToCsvRow() const;
};

}  // namespace ringmerge
