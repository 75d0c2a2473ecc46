#include "game/core/TypeName.h"

#include <gtest/gtest.h>

#include <string_view>

namespace ringmerge::type_name_test {
struct TitleScreen {
    virtual ~TitleScreen() = default;
};
namespace Offline {
struct UIAwayPanel : TitleScreen {};
}  // namespace Offline
template <typename T>
struct Holder : TitleScreen {};
template <typename A, typename B>
struct Pair : TitleScreen {};
namespace {
struct Hidden : TitleScreen {};
}  // namespace
}  // namespace ringmerge::type_name_test

namespace ringmerge::type_name_test {
namespace {

// Each compiler spells some names its own way (GCC "A<B<C> >" and "{anonymous}", clang "A<B<C>>"); the names the
// game uses as registry keys and log tags must not depend on which one built it.
TEST(TypeName, StripsTheProjectNamespaceAndJoinsTheRestWithDots) {
    EXPECT_EQ(TypeName<TitleScreen>(), "type_name_test.TitleScreen");
    EXPECT_EQ(TypeName<Offline::UIAwayPanel>(), "type_name_test.Offline.UIAwayPanel");
    EXPECT_EQ(TypeName<Holder<Offline::UIAwayPanel>>(), "type_name_test.Holder<type_name_test.Offline.UIAwayPanel>");
    EXPECT_EQ(TypeName<Holder<Holder<int>>>(), "type_name_test.Holder<type_name_test.Holder<int>>");
    EXPECT_EQ((TypeName<Pair<int, Holder<double>>>()), "type_name_test.Pair<int, type_name_test.Holder<double>>");
    EXPECT_EQ(TypeName<Hidden>(), "type_name_test.(anonymous namespace).Hidden");
    EXPECT_EQ(TypeName<int>(), "int");
}

TEST(TypeName, RunTimeNameMatchesTheStaticOne) {
    const auto same = [](const TitleScreen& object, std::string_view name) {
        EXPECT_EQ(DynamicTypeName(object), name);
    };
    same(Offline::UIAwayPanel{}, TypeName<Offline::UIAwayPanel>());
    same(Holder<Holder<int>>{}, TypeName<Holder<Holder<int>>>());
    same(Pair<int, Holder<double>>{}, TypeName<Pair<int, Holder<double>>>());
    same(Hidden{}, TypeName<Hidden>());
}

}  // namespace
}  // namespace ringmerge::type_name_test
