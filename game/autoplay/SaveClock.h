// The one clock of a save: a run starts at the later of the real clock and the latest moment the save has recorded,
// so a chain of runs on one save, headless or in a window, never sees time go backwards.
#pragma once

#include <cstdint>

namespace ringmerge {

class SaveClock {
public:
    // The latest "now" the open store holds: the offline stamp or the wheel's last refill; 0 for a fresh save. End
    // times (buffs, timed unlocks) lie ahead by design and do not count.
    static int64_t LatestStamp();
    // Where a run's clock starts: the later of `now` and LatestStamp(), plus `awaySeconds` that pass before it.
    static int64_t StartTicks(int64_t now, double awaySeconds);
};

}  // namespace ringmerge
