// A run's timeline: a CSV file with a header and one row of the run's report per minute of game time.
#pragma once

#include <filesystem>
#include <fstream>

#include "game/autoplay/PlayReport.h"

namespace ringmerge {

class Timeline {
public:
    // Creates (or empties) the file and writes the header; throws std::runtime_error naming the path when it cannot.
    explicit Timeline(std::filesystem::path path);

    void Write(const PlayReport& report);

private:
    std::filesystem::path path;
    std::ofstream file;
};

}  // namespace ringmerge
