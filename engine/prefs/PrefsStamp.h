// The compact local time the preference store stamps rejected rows and set-aside stores with.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

// "YYYYMMDD-HHMMSS" of a wall-clock tick count (see DateTime).
std::string PrefsStamp(int64_t ticks);

}  // namespace engine
