/*
 * These tests check the percent texts, which aim for two significant digits, and the parsers that
 * read stored numbers. A failed parse returns false, sets its output to zero and logs an error
 * that starts with the rejected text.
 */
#include "game/economy/NumberEx.h"

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"

namespace ringmerge {
namespace {

TEST(NumberEx, PercentsKeepTwoSignificantDigits) {
    struct Case {
        double number;
        const char* text;
    };
    // Decimals depend on size: 0.5 needs none ("50%"), 0.05 needs one ("5.0%") and 0.005 two
    // ("0.50%"). The number of decimals is capped, so 1e-30 shows only zeros.
    const Case cases[] = {
        {0.5, "50%"},
        {0.05, "5.0%"},
        {0.005, "0.50%"},
        {1.0, "100%"},
        {0.123, "12%"},
        {0.0123, "1.2%"},
        {12345.678, "1,234,568%"},
        {0.1, "10%"},
        {0.0, "0%"},
        {1e-30, "0.000000000000000%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberEx::ToPercent(c.number), c.text) << c.number;
        // Many of these values are not exact in float, yet the float overload must give the same
        // text.
        EXPECT_EQ(NumberEx::ToPercent(static_cast<float>(c.number)), c.text) << c.number;
    }
}

TEST(NumberEx, ParsesReadStoredTextsAndLogWhatTheyCannot) {
    engine::LogCapture capture;
    // Both outputs start at -1, so a later zero shows that the parser wrote it.
    double d = -1;
    int64_t l = -1;
    EXPECT_TRUE(NumberEx::TryDoubleParse("1.5E+20", d));
    EXPECT_EQ(d, 1.5e20);
    EXPECT_TRUE(NumberEx::TryLongParse("-42", l));
    EXPECT_EQ(l, -42);
    EXPECT_TRUE(capture.Entries().empty());

    EXPECT_FALSE(NumberEx::TryDoubleParse("gold", d));
    EXPECT_EQ(d, 0);
    EXPECT_FALSE(NumberEx::TryLongParse("4.2", l));
    EXPECT_EQ(l, 0);
    // This is one above the largest int64 value, so overflow counts as a failed parse and is not
    // clamped.
    EXPECT_FALSE(NumberEx::TryLongParse("9223372036854775808", l));
    const auto errors = capture.Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_TRUE(errors[0].starts_with("gold Error:")) << errors[0];
    EXPECT_TRUE(errors[1].starts_with("4.2 Error:")) << errors[1];
    EXPECT_TRUE(errors[2].starts_with("9223372036854775808 Error:")) << errors[2];
}

}  // namespace
}  // namespace ringmerge
