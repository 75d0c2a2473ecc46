// Local wall-clock ticks from the system clock and the time zone's offset, or from the set value.
#include "engine/time/WallClock.h"

#include <chrono>
#include <ctime>

#include "engine/time/DateTime.h"

namespace engine {

namespace {

// The time zone's offset in ticks, looked up again only when the clock enters another minute (offsets change on the
// minute at most), so frequent reads stay cheap.
int64_t LocalOffsetTicks(std::time_t seconds) {
    static std::time_t cachedMinute = -1;
    static int64_t cachedOffset = 0;
    const std::time_t minute = seconds / 60;
    if (minute != cachedMinute) {
        std::tm local{};
        localtime_r(&seconds, &local);
        cachedOffset = static_cast<int64_t>(local.tm_gmtoff) * DateTime::TicksPerSecond;
        cachedMinute = minute;
    }
    return cachedOffset;
}

// The machine's clock in local ticks.
int64_t SystemTicks() {
    const auto now = std::chrono::system_clock::now();
    const int64_t unixTicks =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
    return DateTime::UnixEpochTicks + unixTicks + LocalOffsetTicks(std::chrono::system_clock::to_time_t(now));
}

}  // namespace

int64_t WallClock::Now() {
    return manual ? manualTicks : SystemTicks() + offsetTicks;
}

void WallClock::Set(int64_t ticks) {
    manual = true;
    manualTicks = ticks;
}

void WallClock::Advance(double seconds) {
    Set(Now() + DateTime::SecondsToTicks(seconds));
}

void WallClock::RunFrom(int64_t ticks) {
    manual = false;
    offsetTicks = ticks - SystemTicks();
}

void WallClock::UseSystem() {
    manual = false;
    offsetTicks = 0;
}

}  // namespace engine
