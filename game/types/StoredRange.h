// The range a stored number must lie in for its owner to live with it, and the read that holds a stored value to it,
// so that no edited or damaged save can exhaust memory or overflow the owner's arithmetic.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/prefs/Prefs.h"
#include "engine/text/Format.h"
#include "engine/text/NumberText.h"
#include "engine/time/DateTime.h"

namespace ringmerge {

template <typename T>
requires std::is_arithmetic_v<T>
struct StoredRange {
    T min;
    T max;
    // A value outside goes back to the default rather than to the nearest bound: for values whose bound means
    // nothing to the player.
    bool outsideIsDefault = false;
};

// Wall-clock tick stamps: none (0) up to the last moment of the year 9999. A stamp outside is no stamp: a clock
// started at the bound would only write stamps beyond it.
inline constexpr StoredRange<int64_t> StoredTicks{0, 3'155'378'975'999'999'999, true};
// Amounts of currency and progress: finite and not negative, with room to grow by any price.
inline constexpr StoredRange<double> StoredAmount{0.0, 1e300};

// The value's text in a message: exact for every number.
template <typename T>
std::string StoredText(T value) {
    if constexpr (std::is_floating_point_v<T>)
        return engine::ShortestText(value);
    else
        return engine::FormatInt64(static_cast<int64_t>(value));
}

// Reads `key` through `storage`. A value outside `range` is replaced by the nearest bound (or the default, as the range
// says; NaN always by the default), reported to the store (which keeps the stored row aside) and written back.
template <typename T, typename TStorage>
T ReadInRange(TStorage& storage, std::string_view key, T defaultValue, StoredRange<T> range) {
    const T stored = storage.GetLocalValue(key, defaultValue);
    std::string_view reason;
    T used = stored;
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(stored)) {
            reason = "is no number";
            used = defaultValue;
        }
    }
    if (stored < range.min) used = range.outsideIsDefault ? defaultValue : range.min;
    if (stored > range.max) used = range.outsideIsDefault ? defaultValue : range.max;
    if (reason.empty() && used == stored) return stored;
    engine::Prefs::Store().Reject(
        key,
        reason.empty() ? engine::Format("lies outside {0}..{1}", StoredText(range.min), StoredText(range.max))
                       : std::string(reason),
        StoredText(used));
    storage.SetLocalValue(key, used);
    return used;
}

}  // namespace ringmerge
