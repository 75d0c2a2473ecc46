// An interval with an open or closed end on each side, and the test whether it covers a value.
#pragma once

namespace ringmerge {

struct RangeValueInfo {
    float minValue = 0.0f;
    bool isCanMinEqual = true;
    float maxValue = 0.0f;
    bool isCanMaxEqual = true;

    // Both bounds included.
    constexpr RangeValueInfo(int minValue, int maxValue) : RangeValueInfo(minValue, maxValue, true, true) {}
    // Both bounds included or both excluded.
    constexpr RangeValueInfo(int minValue, int maxValue, bool isCanEqual)
        : RangeValueInfo(minValue, maxValue, isCanEqual, isCanEqual) {}
    constexpr RangeValueInfo(int minValue, int maxValue, bool isCanMinEqual, bool isCanMaxEqual)
        : minValue(static_cast<float>(minValue)),
          isCanMinEqual(isCanMinEqual),
          maxValue(static_cast<float>(maxValue)),
          isCanMaxEqual(isCanMaxEqual) {}

    // The comparison is made on the value as a float, like the bounds.
    constexpr bool IsRangeCovers(int value) const {
        const float v = static_cast<float>(value);
        const bool belowMax = isCanMaxEqual ? v <= maxValue : v < maxValue;
        const bool aboveMin = isCanMinEqual ? v >= minValue : v > minValue;
        return belowMax && aboveMin;
    }

    constexpr bool operator==(const RangeValueInfo&) const = default;
};

}  // namespace ringmerge
