// A board written straight into the open store before a benchmark's game starts: the units per level and the upgrade
// counters a save holds, so that a benchmark plays a state the player reaches only after hours.
#pragma once

#include <array>

namespace ringmerge {

struct BoardSave {
    std::array<int, 8> units{};  // owned per level, level 1 first
    int capacityLevel = 0;
    int expandLevel = 0;
    int deliveredToSite = 0;  // materials delivered to the current build site
    int unitsBought = 1;
    int merges = 1;
    int incomeLevel = 1;
    int highestLevel = 1;
};

// Writes `board` through the board's model, as the game would store it.
void WriteBoard(const BoardSave& board);

}  // namespace ringmerge
