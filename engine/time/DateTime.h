// Calendar arithmetic on tick counts: 100-nanosecond ticks since 0001-01-01 00:00 of the proleptic Gregorian calendar.
#pragma once

#include <cstdint>

namespace engine {

// The defaults are the date of tick 0.
struct CivilDate {
    int year = 1;
    int month = 1;
    int day = 1;
    constexpr bool operator==(const CivilDate&) const = default;
};

class DateTime {
public:
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = TicksPerSecond * 86'400;
    // Ticks of 1970-01-01 00:00.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    // The fields are not checked; an hour of 24 runs into the next day.
    static int64_t FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // Drops the time of day.
    static CivilDate DateOf(int64_t ticks);
    // Cuts off fractions of a tick toward zero: 1.5 seconds are 15,000,000 ticks.
    static constexpr int64_t SecondsToTicks(double seconds) { return static_cast<int64_t>(seconds * TicksPerSecond); }
    // A double holds tick counts exactly up to 2^53, about 28 years.
    static constexpr double TicksToSeconds(int64_t ticks) { return static_cast<double>(ticks) / TicksPerSecond; }
};

}  // namespace engine
