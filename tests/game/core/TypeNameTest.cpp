#include "game/core/TypeName.h"

#include <gtest/gtest.h>

namespace ringmerge {
struct TitleScreen {
    virtual ~TitleScreen() = default;
};
namespace Offline {
struct UIAwayPanel : TitleScreen {};
}  // namespace Offline
template <typename T>
struct GuideSystem {};
}  // namespace ringmerge

namespace ringmerge {
namespace {

TEST(TypeName, StripsTheProjectNamespaceAndJoinsTheRestWithDots) {
    EXPECT_EQ(TypeName<TitleScreen>(), "TitleScreen");
    EXPECT_EQ(TypeName<Offline::UIAwayPanel>(), "Offline.UIAwayPanel");
    EXPECT_EQ(TypeName<GuideSystem<Offline::UIAwayPanel>>(), "GuideSystem<Offline.UIAwayPanel>");
    EXPECT_EQ(TypeName<int>(), "int");
}

TEST(TypeName, RunTimeNameMatchesTheStaticOne) {
    Offline::UIAwayPanel window;
    const TitleScreen& base = window;
    EXPECT_EQ(DynamicTypeName(base), "Offline.UIAwayPanel");
    EXPECT_EQ(DynamicTypeName(base), TypeName<Offline::UIAwayPanel>());
}

}  // namespace
}  // namespace ringmerge
