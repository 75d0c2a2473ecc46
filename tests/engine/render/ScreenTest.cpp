// The screen's resolution against the display: a lowered resolution keeps its scale through new display sizes, and
// the safe area and display points come out in the resolution's pixels.
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class ScreenTest : public ::testing::Test {
protected:
    void TearDown() override {
        Screen::SetResolution(Screen::DisplayWidth(), Screen::DisplayHeight(), true);
        Screen::SetSize(750, 1334);
    }
};

TEST_F(ScreenTest, ALoweredResolutionKeepsItsScaleThroughNewDisplaySizes) {
    Screen::SetSize(1170, 2532);
    Screen::SetSafeArea({0.0f, 102.0f, 1170.0f, 2289.0f});  // 141 px of notch, 102 of home indicator
    Screen::SetResolution(720, 1558, true);
    EXPECT_EQ(Screen::DisplayWidth(), 1170);
    EXPECT_EQ(Screen::Width(), 720);
    const Rect safe = Screen::SafeArea();
    EXPECT_NEAR(safe.y, 102.0f * 720.0f / 1170.0f, 0.01f);
    EXPECT_NEAR(Screen::Height() - safe.YMax(), 141.0f * 1558.0f / 2532.0f, 0.01f);
    EXPECT_EQ(Screen::FromDisplay({1170.0f, 2532.0f}), (Vector2{720.0f, 1558.0f}));

    // A phone's address bar going away: the display grows, the picture stays at the lowered scale.
    Screen::SetSize(1170, 2400);
    EXPECT_EQ(Screen::Width(), 720);
    EXPECT_EQ(Screen::Height(), 1477);
    EXPECT_NEAR(Screen::SafeArea().height, static_cast<float>(Screen::Height()), 0.5f)
        << "a new size is safe throughout";

    Screen::SetResolution(Screen::DisplayWidth(), Screen::DisplayHeight(), true);
    Screen::SetSize(1080, 2340);
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::FromDisplay({10.0f, 20.0f}), (Vector2{10.0f, 20.0f}));
}

}  // namespace
}  // namespace engine
