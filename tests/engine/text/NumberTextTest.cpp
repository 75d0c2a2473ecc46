/*
 * Pins down how doubles and 64-bit integers become text and how text is read back. Refused text
 * must give an empty optional, not a number. A round trip joins the two directions at the edges of
 * the double range, where the 15-digit text keeps a value to about 1e-14 and the shortest text
 * returns it exactly.
 */
#include "engine/text/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(NumberText, DoublesTakeTheGeneralFormWithFifteenDigits) {
    struct Case {
        double value;
        const char* text;
    };
    // The exponent form begins where 15 digits no longer reach: 123456789012345 stays plain, 1e15
    // does not. For small values the border lies between 0.0001 and 0.00001.
    const Case cases[] = {
        {0.1 + 0.2, "0.3"},
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"},
        {0.00001, "1E-05"},
        {0.0001, "0.0001"},
        {1.5, "1.5"},
        {0.0, "0"},
        {-5.25, "-5.25"},
        {1.5e20, "1.5E+20"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {100.0, "100"},
        {0.123456789012345678, "0.123456789012346"},
        {1e-300, "1E-300"},
        {-1e100, "-1E+100"},
        {-1.23456789012346e-308, "-1.23456789012346E-308"},
        {-0.000123456789012345, "-0.000123456789012345"},
        {4.9e-324, "4.94065645841247E-324"},
        {-HUGE_VAL, "-Infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatDouble15(c.value), c.text) << c.text;
        EXPECT_EQ(Double15Text(c.value).View(), c.text) << c.text;
    }
}

TEST(NumberText, DoublesReadBackLenientlyAndRefuseOtherText) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"0.3", 0.3}, {"1E+15", 1e15},        {" -2.5 ", -2.5},
        {"+7", 7.0},  {"1,234.5", 1234.5},    {"1E-05", 0.00001},
        {".5", 0.5},  {"Infinity", HUGE_VAL}, {"-Infinity", -HUGE_VAL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseDouble(c.text), c.value) << c.text;
    EXPECT_TRUE(std::isnan(*ParseDouble("NaN")));
    // The last text is a hair above 1.79769313486232E+308, which is accepted as the largest
    // double, so the tolerance ends at that value.
    for (const char* bad : {"", "abc", "1.2.3", "--1", "1,2e3,4", "0x10", "12abc", "inf", "INFINITY", "nan", "nan(123)",
                            "-nan", "-NaN", "1e309", "1.7976931348623200001E+308"})
        EXPECT_EQ(ParseDouble(bad), std::nullopt) << bad;
    EXPECT_EQ(ParseDouble(FormatDouble15(1.0 / 3.0)), 0.333333333333333);
    EXPECT_EQ(ParseDouble("1e-400"), 0.0);
}

// The 15-digit text of the largest doubles rounds up past the largest double; it reads back as the largest.
TEST(NumberText, EveryDoubleTheFormatterWritesReadsBack) {
    constexpr double Max = std::numeric_limits<double>::max();
    std::vector<double> values{Max, std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min()};
    // The variable i is a double too, sharing the declaration with below; it counts to 3 exactly.
    for (double below = Max, i = 0; i < 3; ++i)
        values.push_back(below = std::nextafter(below, 0.0));
    for (size_t i = 0, n = values.size(); i < n; ++i)
        values.push_back(-values[i]);
    for (double value : values) {
        const std::string text = FormatDouble15(value);
        const std::optional<double> back = ParseDouble(text);
        ASSERT_TRUE(back) << text;
        // The ratio makes the tolerance relative and checks the sign. Rounding to 15 digits shifts
        // a value by at most 5e-15 of itself.
        EXPECT_NEAR(*back / value, 1.0, 1e-14) << text;
        EXPECT_EQ(ParseDouble(ShortestText(value)), value) << ShortestText(value);
    }
    EXPECT_EQ(FormatDouble15(Max), "1.79769313486232E+308");
    EXPECT_EQ(ParseDouble("1.79769313486232E+308"), Max);
    EXPECT_EQ(ParseDouble("-1.79769313486232E+308"), -Max);
}

TEST(NumberText, LongsAreDigitsWithASign) {
    EXPECT_EQ(FormatInt64(-5), "-5");
    EXPECT_EQ(FormatInt64(638000000000000000), "638000000000000000");
    EXPECT_EQ(ParseInt64(" 42 "), 42);
    EXPECT_EQ(ParseInt64("+42"), 42);
    // The negative range reaches one further than the positive, so these digits are valid with the
    // minus and refused without it.
    EXPECT_EQ(ParseInt64("-9223372036854775808"), INT64_MIN);
    for (const char* bad : {"", "4.2", "9223372036854775808", "x1", "1 2", "+-1"})
        EXPECT_EQ(ParseInt64(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace engine
