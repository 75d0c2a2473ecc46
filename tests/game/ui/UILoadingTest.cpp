// The loading screen from its shipped template: built with the launch windows, on the top layer, shown and closed.
#include <gtest/gtest.h>

#include "game/wiring/GameTypes.h"
#include "game/ui/UI.h"
#include "game/ui/UILoading.h"
#include "support/GameFixture.h"

namespace ringmerge::test {

class UILoadingTest : public GameFixture {};

TEST_F(UILoadingTest, TheLaunchListBuildsItOnTheSystemLayerAndTheStartUpShowsAndClosesIt) {
    RegisterGameTypes();
    UI& ui = UI::Instance();
    ui.InitLauchUI();
    UILoading* loading = ui.GetForm<UILoading>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->GetNode().Parent(), ui.hieraarchyDict[WindowType::System].Get());
    EXPECT_FALSE(loading->GetNode().ActiveInHierarchy());

    EXPECT_EQ(ui.ShowForm<UILoading>(), loading);
    EXPECT_TRUE(loading->GetNode().ActiveInHierarchy());
    EXPECT_EQ(ui.GetShowForm<UILoading>(), loading);
    ui.CloseForm<UILoading>();
    RunFrames(1, 0.1f);
    EXPECT_FALSE(loading->GetNode().ActiveInHierarchy());
    EXPECT_EQ(ui.GetShowFormCount(), 0);
}

}  // namespace ringmerge::test
