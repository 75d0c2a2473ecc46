/*
 * Checks the conversion between enum values and member names in both directions, with an empty
 * name or nullopt where nothing matches.
 */
#include "game/core/EnumName.h"

#include <gtest/gtest.h>

namespace ringmerge::enum_name_test {
enum class GuideType { None = 0, StartTurn = 1, Done = 7 };
namespace Sample {
enum class SampleType { Boost = 1, Speed = 2, AutoCollect = 3, Below = -2 };
}

namespace {

TEST(EnumName, NamesMembersAndNothingElse) {
    EXPECT_EQ(EnumName(GuideType::StartTurn), "StartTurn");
    EXPECT_EQ(EnumName(GuideType::Done), "Done");
    EXPECT_EQ(EnumName(Sample::SampleType::Below), "Below");
    // The value 3 lies in the gap between StartTurn (1) and Done (7), while 1000 lies beyond the
    // last member.
    EXPECT_EQ(EnumName(static_cast<GuideType>(3)), "");
    EXPECT_EQ(EnumName(static_cast<GuideType>(1000)), "");
}

TEST(EnumName, ParsesExactMemberNames) {
    EXPECT_EQ(EnumParse<Sample::SampleType>("AutoCollect"), Sample::SampleType::AutoCollect);
    EXPECT_EQ(EnumParse<GuideType>("None"), GuideType::None);
    // Matching is exact: a number, different case or a trailing space is refused.
    for (std::string_view bad : {"Foo", "3", "", "startturn", "StartTurn "})
        EXPECT_EQ(EnumParse<GuideType>(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace ringmerge::enum_name_test
