// What a run's player took, whoever plays (a person at the window or the built-in player): flying rewards paid, wheel
// spins, and the gold the offline offers paid, each counted from the event the game sends for it.
#pragma once

#include <array>

#include "game/core/UnRegisterHandle.h"

namespace ringmerge {

class PlayCounts {
public:
    PlayCounts() = default;
    PlayCounts(const PlayCounts&) = delete;
    PlayCounts& operator=(const PlayCounts&) = delete;
    ~PlayCounts();

    // Starts counting the game's events from zero.
    void Attach();
    bool Attached() const { return attached; }

    int FlyRewardsTaken() const { return flyRewardsTaken; }
    int Spins() const { return spins; }
    double OfflineIncomeTaken() const { return offlineIncomeTaken; }

private:
    std::array<UnRegisterHandle, 3> handles;
    bool attached = false;
    int flyRewardsTaken = 0;
    int spins = 0;
    double offlineIncomeTaken = 0.0;
};

}  // namespace ringmerge
