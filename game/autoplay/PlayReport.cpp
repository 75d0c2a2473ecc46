// The texts of a run's report.
#include "game/autoplay/PlayReport.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace ringmerge {

// ordered_json keeps the order of insertion, so the keys come out as listed here, then the
// accounts, then the adverts and the disk bytes.
std::string PlayReport::ToJson() const {
    nlohmann::ordered_json json = {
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
        {"offline_income_taken", offline_income_taken},
    };
    // Walks the same table of member pointers as CsvHeader and ToCsvRow, so a double added to
    // Accounts reaches the JSON object and the timeline together.
    for (const auto& [name, field] : Accounts)
        json[std::string(name)] = this->*field;
    json["adverts_watched"] = adverts_watched;
    // An uncounted total is written as null rather than left out or set to 0, so the key is there
    // in either case.
    if (disk_bytes_written)
        json["disk_bytes_written"] = *disk_bytes_written;
    else
        json["disk_bytes_written"] = nullptr;
    return json.dump();
}

std::string PlayReport::ToLine() const {
    // snprintf cuts the text at 639 characters and a terminator; %.0f spells out every digit of a
    // huge amount.
    char line[640];
    std::snprintf(line, sizeof line,
                  "ringmerge: %.0f s of game time in %lld frames (%.2f s wall): gold %.0f at %.1f/s, expansion %d, "
                  "highest unit %d, %d units, capacity level %d, income level %d, %d flying rewards, %d spins, "
                  "%.0f diamonds, %.0f offline gold",
                  game_seconds, frames, wall_seconds, gold, income_per_sec, expand_level, max_level, item_count,
                  capacity_level, income_level, fly_rewards_taken, spins, diamonds, offline_income_taken);
    return line;
}

// The column order here is repeated by hand in ToCsvRow, so a column added to one must go to the
// same place in the other.
std::string PlayReport::CsvHeader() {
    std::string header = "game_seconds,gold,diamonds,income_per_sec,expand_level,max_level,item_count";
    // Names run from units_1 to units_8, while the row reads units[0] to units[7].
    for (size_t level = 1; level <= UnitLevels; ++level)
        header += ",units_" + std::to_string(level);
    header += ",capacity_level,income_level,fly_rewards_taken,spins,offline_income_taken";
    for (const auto& field : Accounts)
        header += "," + std::string(field.first);
    header += ",adverts_watched";
    return header;
}

// Numbers with 17 significant digits, so that a row reads back as the same doubles as the JSON report.
std::string PlayReport::ToCsvRow() const {
    // Every append starts at `length`, which must stay below the buffer's size. At the widest, 16
    // doubles of 24 characters and 16 ints of 11, with their commas, take 592 of the 1024 bytes.
    char row[1024];
    int length = std::snprintf(row, sizeof row, "%.17g,%.17g,%.17g,%.17g,%d,%d,%d", game_seconds, gold, diamonds,
                               income_per_sec, expand_level, max_level, item_count);
    for (const int count : units)
        length += std::snprintf(row + length, sizeof row - static_cast<size_t>(length), ",%d", count);
    length += std::snprintf(row + length, sizeof row - static_cast<size_t>(length), ",%d,%d,%d,%d,%.17g",
                            capacity_level, income_level, fly_rewards_taken, spins, offline_income_taken);
    for (const auto& field : Accounts)
        length += std::snprintf(row + length, sizeof row - static_cast<size_t>(length), ",%.17g", this->*field.second);
    std::snprintf(row + length, sizeof row - static_cast<size_t>(length), ",%d", adverts_watched);
    return row;
}

}  // namespace ringmerge
