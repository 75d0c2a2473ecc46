// The wall clock in local time, as tick counts (see DateTime). It reads the machine's clock, or the machine's clock
// shifted to start from a given tick, unless a test or a headless run has set it, after which it only moves when
// advanced.
#pragma once

#include <cstdint>

namespace engine {

class WallClock {
public:
    static int64_t Now();
    // Freezes the clock at `ticks`; it then moves only through Advance.
    static void Set(int64_t ticks);
    // Moves a set clock forward (or a running one, by pinning it at now + the amount).
    static void Advance(double seconds);
    // Runs at the machine's pace from `ticks` on: Now() reads `ticks` at the call.
    static void RunFrom(int64_t ticks);
    // Back to the machine's clock.
    static void UseSystem();
    static bool IsSet() { return manual; }

private:
    static inline bool manual = false;
    static inline int64_t manualTicks = 0;
    // Added to the machine's clock while not set.
    static inline int64_t offsetTicks = 0;
};

}  // namespace engine
