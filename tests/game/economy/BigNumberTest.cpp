/*
 * These tests check how a large amount is turned into short text: a unit is picked by repeated
 * division by 1000, then the number is rounded and the unit appended. They also cover the unit
 * names, the errors logged for indexes out of range, and plain arithmetic on the amount. Expected
 * texts are exact, since rounding works on the double as stored and not on its decimal spelling.
 */
#include "game/economy/BigNumber.h"

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/text/Format.h"

namespace ringmerge {
namespace {

TEST(BigNumber, ShortFormsChooseTheUnitThenRoundTiesToEvenOnTheDouble) {
    struct Case {
        double num;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {999.999, "1000"},  // rounded after the unit is chosen, so no unit
        {1000, "1K"},
        {1234, "1.23K"},
        {12345, "12.34K"},  // 12.345 lies just below the tie
        {1500, "1.5K"},
        {123456, "123.5K"},  // above 100 with a unit: one decimal
        {100000, "100K"},    // exactly 100 keeps two decimals
        {2500000, "2.5M"},
        {1e12, "1T"},
        {1e15, "1aa"},
        {1e18, "1ab"},
        {-1234.567, "-1234.57"},  // negative amounts are never divided
        {1.005, "1"},             // 100.49999999999999 as a double
        {0.125, "0.12"},          // an exact tie goes to the even neighbour
        {0.375, "0.38"},
        {1.7976931348623157e308, "179.8dt"},
    };
    for (const Case& c : cases) {
        const BigNumber number(c.num);
        // With index 0 and value 0 the stored amount is formatted, so all three calls must agree.
        EXPECT_EQ(number.ToValue(0, 0), c.text) << c.num;
        EXPECT_EQ(number.ToString(), c.text) << c.num;
        EXPECT_EQ(number.ToValue(true), c.text) << c.num;
    }
}

TEST(BigNumber, ANonZeroIndexFormatsTheValueAsAlreadyDivided) {
    const BigNumber ignored(123456);
    // Index 1 means the 5 already counts thousands, so the result is "5K" and the stored 123456
    // plays no part.
    EXPECT_EQ(ignored.ToValue(1, 5), "5K");
    EXPECT_EQ(ignored.ToValue(4, 2500), "2.5aa");
    // From index 300, ten divisions by 1000 reach index 310 and bring 1e300 down to 1e270, which
    // is then printed with an exponent.
    EXPECT_EQ(ignored.ToValue(300, 1e300), "1E+270lt") << "division stops at unit index 310";
}

TEST(BigNumber, UnitsRunThroughTheLetterPairs) {
    struct Case {
        int index;
        const char* unit;
    };
    // Letter pairs start at index 5 and the first letter moves on every 26 steps: 5 + 26 = 31
    // gives "ba", and 5 + 675 = 680 gives "zz".
    const Case cases[] = {{0, ""},    {1, "K"},   {4, "T"},    {5, "aa"},  {6, "ab"},
                          {30, "az"}, {31, "ba"}, {310, "lt"}, {680, "zz"}};
    engine::LogCapture capture;
    for (const Case& c : cases)
        EXPECT_EQ(BigNumber::GetUnit(c.index), c.unit) << c.index;
    EXPECT_TRUE(capture.Entries().empty());
}

TEST(BigNumber, UnitsOutsideTheTablesAreLoggedErrors) {
    engine::LogCapture capture;
    EXPECT_EQ(BigNumber::GetUnit(-1), "");
    EXPECT_EQ(BigNumber::GetUnit(681), "aaa");
    EXPECT_EQ(BigNumber(7).ToValue(-1, 7), "7");
    // One error per call, in call order; the negative index logs the same text whether it comes
    // through GetUnit or ToValue.
    EXPECT_EQ(capture.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{"发送错误", "数值超出范围", "发送错误"}));
}

TEST(BigNumber, ArithmeticActsOnTheAmountAndFormatsIntoPatterns) {
    const BigNumber gold(1500);
    EXPECT_EQ((gold + BigNumber(500)).num, 2000);
    EXPECT_EQ((gold - BigNumber(2000)).num, -500);
    EXPECT_EQ((gold * BigNumber(1000)).num, 1.5e6);
    EXPECT_EQ((gold / BigNumber(4)).num, 375);
    EXPECT_EQ(engine::Format("+{0}", gold.ToString()), "+1.5K");
}

}  // namespace
}  // namespace ringmerge
