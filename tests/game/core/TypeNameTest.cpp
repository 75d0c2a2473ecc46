#include "game/core/TypeName.h"

#include <gtest/gtest.h>

namespace ringmerge {
struct GameManager {
    virtual ~GameManager() = default;
};
namespace Offline {
struct UIOffline : GameManager {};
}  // namespace Offline
template <typename T>
struct GuideSystem {};
}  // namespace ringmerge

namespace ringmerge {
namespace {

TEST(TypeName, StripsTheProjectNamespaceAndJoinsTheRestWithDots) {
    EXPECT_EQ(TypeName<GameManager>(), "GameManager");
    EXPECT_EQ(TypeName<Offline::UIOffline>(), "Offline.UIOffline");
    EXPECT_EQ(TypeName<GuideSystem<Offline::UIOffline>>(), "GuideSystem<Offline.UIOffline>");
    EXPECT_EQ(TypeName<int>(), "int");
}

TEST(TypeName, RunTimeNameMatchesTheStaticOne) {
    Offline::UIOffline window;
    const GameManager& base = window;
    EXPECT_EQ(DynamicTypeName(base), "Offline.UIOffline");
    EXPECT_EQ(DynamicTypeName(base), TypeName<Offline::UIOffline>());
}

}  // namespace
}  // namespace ringmerge
