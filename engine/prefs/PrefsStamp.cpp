// The preference store's time stamps, from the tick count's civil date and time of day.
#include "engine/prefs/PrefsStamp.h"

#include <cstdio>

#include "engine/time/DateTime.h"

namespace engine {

std::string PrefsStamp(int64_t ticks) {
    const CivilDate date = DateTime::DateOf(ticks);
    const int64_t second =
        (ticks % DateTime::TicksPerDay + DateTime::TicksPerDay) % DateTime::TicksPerDay / DateTime::TicksPerSecond;
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", date.year, date.month, date.day,
                  static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60), static_cast<int>(second % 60));
    return text;
}

}  // namespace engine
