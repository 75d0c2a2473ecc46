/*
 * Checks which integers a range covers, depending on whether each end belongs to it.
 */
#include "game/util/RangeValueInfo.h"

#include <gtest/gtest.h>

namespace ringmerge {
namespace {

// Without flags both ends are closed. A single flag sets both ends, so (1, 5, false) covers 2 to
// 4; a second flag sets the upper end separately.
TEST(RangeValueInfo, EachEndIsOpenOrClosedByItsFlag) {
    struct Case {
        RangeValueInfo range;
        int firstCovered;
        int lastCovered;
    };
    const Case cases[] = {
        {RangeValueInfo(1, 5), 1, 5},
        {RangeValueInfo(1, 5, true), 1, 5},
        {RangeValueInfo(1, 5, false), 2, 4},
        {RangeValueInfo(1, 5, true, false), 1, 4},
        {RangeValueInfo(1, 5, false, true), 2, 5},
        {RangeValueInfo(-3, -3), -3, -3},
    };
    for (const Case& c : cases) {
        for (int v = -6; v <= 8; ++v) {
            const bool expected = v >= c.firstCovered && v <= c.lastCovered;
            EXPECT_EQ(c.range.IsRangeCovers(v), expected)
                << "[" << c.range.minValue << ", " << c.range.maxValue << "] flags " << c.range.isCanMinEqual
                << c.range.isCanMaxEqual << " value " << v;
        }
    }
}

// With 2 as both ends, 2 >= 2 holds but 2 < 2 does not. Reversed bounds are not swapped, so 5 to 1
// covers nothing.
TEST(RangeValueInfo, EmptyWhenAnOpenEndMeetsTheOther) {
    EXPECT_FALSE(RangeValueInfo(2, 2, true, false).IsRangeCovers(2));
    EXPECT_FALSE(RangeValueInfo(5, 1).IsRangeCovers(3));
}

// Bounds and value are floats: integers beyond 2^24 that round to the same float compare equal.
TEST(RangeValueInfo, ComparesInFloatingPoint) {
    // 16777217 has no float of its own and rounds to 16777216.
    EXPECT_TRUE(RangeValueInfo(16777216, 16777216).IsRangeCovers(16777217));
}

}  // namespace
}  // namespace ringmerge
