// The wall clock shifted to start from a given tick: it reads that tick at once, then moves at the machine's pace,
// until it is set or sent back to the machine's clock.
#include "engine/time/WallClock.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/time/DateTime.h"

namespace engine {
namespace {

TEST(WallClockTest, RunningFromATickMovesAtTheMachinesPace) {
    const int64_t machine = WallClock::Now();
    const int64_t start = machine + DateTime::SecondsToTicks(4.0 * 3600.0);
    WallClock::RunFrom(start);
    EXPECT_FALSE(WallClock::IsSet());
    const int64_t first = WallClock::Now();
    EXPECT_GE(first, start);
    EXPECT_LT(first, start + DateTime::SecondsToTicks(1.0));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(WallClock::Now(), first + DateTime::SecondsToTicks(0.02));

    WallClock::Set(machine);
    EXPECT_EQ(WallClock::Now(), machine);
    WallClock::UseSystem();
    EXPECT_LT(WallClock::Now(), start);
}

}  // namespace
}  // namespace engine
