// The web build's floating-point conversions (on printf and strtod) give what the standard library's to_chars and
// from_chars give, on awkward values and on many random ones.
#include "engine/text/FloatChars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

// Runs one conversion and keeps just the characters it wrote: to_chars adds no terminator, so
// result.ptr is what marks the end. Both sides of a comparison pass through here, so they are cut
// out of the buffer the same way.
template <typename Convert>
std::string Text(Convert convert) {
    // Even the largest double in fixed form with 2 decimals would fit: a sign, 309 digits, the
    // point and 2 more digits make 313.
    char buffer[400];
    const std::to_chars_result result = convert(buffer, buffer + sizeof buffer);
    EXPECT_EQ(result.ec, std::errc());
    return std::string(buffer, result.ptr);
}

// Hand-picked awkward values first, then 40000 generated ones, two from each random number.
std::vector<double> Doubles() {
    std::vector<double> values{0.0,
                               -0.0,
                               1.0,
                               -1.0,
                               0.1,
                               0.5,
                               1e-4,
                               1.5e-4,
                               12.0,
                               12.5,
                               100.0,
                               1234.0,
                               1e15,
                               1e16,
                               1e21,
                               1e22,
                               1e23,
                               123456789012345678.0,
                               0.3,
                               2.0 / 3,
                               1e-300,
                               5e-324,
                               1e308,
                               9007199254740993.0,
                               std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()};
    // The constant seed makes each run test the same values, so a failure can be repeated.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        const uint64_t bits = random();
        double value = 0;
        // Copying raw bits spreads the exponents over the whole range and also yields subnormals
        // and NaNs; a cast would give large whole numbers instead.
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
        // Adds everyday magnitudes, which raw bits seldom give. Bits ending in the decimal digits
        // 00045 make 45 / 7 = 6.43 and the exponent 45 - 40 = 5, so about 205.7.
        values.push_back(std::ldexp(static_cast<double>(bits % 100000) / 7.0, static_cast<int>(bits % 80) - 40));
    }
    return values;
}

// Comparing texts rather than numbers lets NaN take part and tells -0.0 from 0.0.
TEST(FloatChars, ShortestTextsAreTheStandardOnes) {
    for (const double value : Doubles()) {
        EXPECT_EQ(Text([&](char* a, char* b) { return cconv::FloatToChars(a, b, value); }),
                  Text([&](char* a, char* b) { return std::to_chars(a, b, value); }));
        // The shortest text depends on the width: 0.1f is "0.1" as a float, but widened to double
        // it needs 0.10000000149011612.
        const float narrow = static_cast<float>(value);
        EXPECT_EQ(Text([&](char* a, char* b) { return cconv::FloatToChars(a, b, narrow); }),
                  Text([&](char* a, char* b) { return std::to_chars(a, b, narrow); }));
    }
}

TEST(FloatChars, ScientificAndFixedTextsAreTheStandardOnes) {
    for (const double value : Doubles()) {
        EXPECT_EQ(Text([&](char* a, char* b) { return cconv::ScientificToChars(a, b, value); }),
                  Text([&](char* a, char* b) { return std::to_chars(a, b, value, std::chars_format::scientific); }));
        // A precision of 14 means 15 significant digits, one before the point and 14 after it.
        EXPECT_EQ(
            Text([&](char* a, char* b) { return cconv::ScientificToChars(a, b, value, 14); }),
            Text([&](char* a, char* b) { return std::to_chars(a, b, value, std::chars_format::scientific, 14); }));
        // Fixed text grows with the magnitude, so huge values are left out. Infinities and NaN
        // fail this test as well.
        if (std::fabs(value) < 1e30) {
            EXPECT_EQ(Text([&](char* a, char* b) { return cconv::FixedToChars(a, b, value, 2); }),
                      Text([&](char* a, char* b) { return std::to_chars(a, b, value, std::chars_format::fixed, 2); }));
        }
    }
}

TEST(FloatChars, ParsesReadWhatTheStandardReads) {
    // Several of these are read differently by strtod and from_chars: strtod takes a leading
    // space, a plus sign and hexadecimal, while from_chars refuses the first two and reads "0x1p3"
    // as 0, stopping at the x.
    const char* texts[] = {"0",
                           "1",
                           "-2.5",
                           ".5",
                           "5.",
                           "1e5",
                           "1E-5",
                           "1e",
                           "1e+",
                           "12abc",
                           "+1",
                           " 1",
                           "",
                           "-",
                           "inf",
                           "-nan",
                           "0x1p3",
                           "1e400",
                           "1e-400",
                           "123456789012345678901234567890",
                           "3.4028236e38",
                           "1.17549435e-38"};
    for (const char* text : texts) {
        const char* end = text + std::strlen(text);
        // None of the texts means -7, so a parse that reports success without storing a number
        // shows up.
        double expected = -7.0, got = -7.0;
        const std::from_chars_result a = std::from_chars(text, end, expected);
        const std::from_chars_result b = cconv::FloatFromChars(text, end, got);
        EXPECT_EQ(a.ec, b.ec) << text;
        // The stopping place matters as much as the value: "12abc" ends after 2 characters and
        // "1e" after 1, the lone exponent letter being left unread.
        EXPECT_EQ(a.ptr - text, b.ptr - text) << text;
        if (a.ec == std::errc() && !std::isnan(expected)) {
            EXPECT_EQ(expected, got) << text;
        }
        // Floats have their own limits: 3.4028236e38 is an ordinary double but rounds past the
        // largest float, so it must be reported as out of range.
        float narrowExpected = -7.0f, narrowGot = -7.0f;
        const std::from_chars_result c = std::from_chars(text, end, narrowExpected);
        const std::from_chars_result d = cconv::FloatFromChars(text, end, narrowGot);
        EXPECT_EQ(c.ec, d.ec) << text;
        if (c.ec == std::errc() && !std::isnan(narrowExpected)) {
            EXPECT_EQ(narrowExpected, narrowGot) << text;
        }
    }
}

}  // namespace
}  // namespace engine
