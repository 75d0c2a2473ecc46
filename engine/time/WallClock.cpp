// Local wall-clock ticks from the system clock and the time zone's offset, or from the set value.
#include "engine/time/WallClock.h"

#include <chrono>
#include <ctime>

#include "engine/time/DateTime.h"

namespace engine {

int64_t WallClock::Now() {
    if (manual) return manualTicks;
    const auto now = std::chrono::system_clock::now();
    const int64_t unixTicks =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    return DateTime::UnixEpochTicks + unixTicks + static_cast<int64_t>(local.tm_gmtoff) * DateTime::TicksPerSecond;
}

void WallClock::Set(int64_t ticks) {
    manual = true;
    manualTicks = ticks;
}

void WallClock::Advance(double seconds) {
    Set(Now() + DateTime::SecondsToTicks(seconds));
}

void WallClock::UseSystem() {
    manual = false;
}

}  // namespace engine
