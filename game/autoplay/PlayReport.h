// What a headless run ends with: the board, the purse and the clocks, as one summary line, one JSON object or one
// row of a timeline.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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
    // Bytes the run has written to disk (see DiskBytesWritten); none where the platform does not count them.
    std::optional<uint64_t> disk_bytes_written;

    // The run's accounts (GoldLedger): gold earned in all and by source, gold spent (so that a fresh save's gold is
    // earned - spent), the gold earned over the last minute of game time (the real flow, against the nominal
    // income_per_sec), diamonds earned and spent, and the rewarded adverts watched to the end.
    double gold_earned = 0.0;
    double gold_earned_board = 0.0;
    double gold_earned_site = 0.0;
    double gold_earned_reward = 0.0;
    double gold_earned_offline = 0.0;
    double gold_earned_wheel = 0.0;
    double gold_earned_other = 0.0;
    double gold_spent = 0.0;
    double gold_per_minute = 0.0;
    double diamonds_earned = 0.0;
    double diamonds_spent = 0.0;
    int adverts_watched = 0;

    // The accounts' gold and diamond figures by name, in the order of the JSON object and the timeline's columns.
    static constexpr std::array<std::pair<std::string_view, double PlayReport::*>, 11> Accounts{{
        {"gold_earned", &PlayReport::gold_earned},
        {"gold_earned_board", &PlayReport::gold_earned_board},
        {"gold_earned_site", &PlayReport::gold_earned_site},
        {"gold_earned_reward", &PlayReport::gold_earned_reward},
        {"gold_earned_offline", &PlayReport::gold_earned_offline},
        {"gold_earned_wheel", &PlayReport::gold_earned_wheel},
        {"gold_earned_other", &PlayReport::gold_earned_other},
        {"gold_spent", &PlayReport::gold_spent},
        {"gold_per_minute", &PlayReport::gold_per_minute},
        {"diamonds_earned", &PlayReport::diamonds_earned},
        {"diamonds_spent", &PlayReport::diamonds_spent},
    }};

    std::string ToJson() const;
    std::string ToLine() const;
    // The timeline's header, and this report as one of its rows.
    static std::string CsvHeader();
    std::string ToCsvRow() const;
};

}  // namespace ringmerge
