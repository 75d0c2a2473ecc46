// The drawing pass of the immediate-mode GUI: what the live drawers on its node drew, in order, and which button the
// press of the frame landed on, with GUI coordinates from the top-left corner.
#include "engine/ui/ImmediateGui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Draws a label and two buttons side by side and notes which were pressed.
class Panel : public Component, public IGuiDrawer {
public:
    void OnGUI(ImmediateGui& gui) override {
        gui.Label({0, 0, 100, 20}, title, style);
        if (gui.Button({0, 100, 50, 50}, "left")) pressed.emplace_back("left");
        if (gui.Button({50, 100, 50, 50}, "right")) pressed.emplace_back("right");
    }
    std::string title = "panel";
    GuiStyle style{30};
    std::vector<std::string> pressed;
};

class ImmediateGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(750, 1334);
        Input::Reset();
        Input::LinkToCurrentScene();
        Node& node = scene.CreateNode("Debug");
        gui = &node.AddComponent<ImmediateGui>();
        panel = &node.AddComponent<Panel>();
        gui->ButtonStyle().fontSize = 24;
    }
    void TearDown() override { Input::Reset(); }
    // A click at a GUI point, delivered in the next frame.
    void ClickAt(Vector2 guiPoint) {
        Input::QueueMousePosition({guiPoint.x, 1334.0f - guiPoint.y});
        Input::QueueMouseButton(MouseButton::Left, true);
        scene.Tick(0.02f);
        Input::QueueMouseButton(MouseButton::Left, false);
    }

    Scene scene;
    ImmediateGui* gui = nullptr;
    Panel* panel = nullptr;
};

TEST_F(ImmediateGuiTest, EachPassRecordsWhatWasDrawnInOrderWithItsStyle) {
    scene.Tick(0.02f);
    ASSERT_EQ(gui->Drawn().size(), 3u);
    EXPECT_EQ(gui->Drawn()[0].kind, ImmediateGui::ItemKind::Label);
    EXPECT_EQ(gui->Drawn()[0].text, "panel");
    EXPECT_EQ(gui->Drawn()[0].fontSize, 30);
    EXPECT_EQ(gui->Drawn()[1].kind, ImmediateGui::ItemKind::Button);
    EXPECT_EQ(gui->Drawn()[1].text, "left");
    EXPECT_EQ(gui->Drawn()[1].fontSize, 24);
    EXPECT_FLOAT_EQ(gui->Drawn()[2].rect.x, 50.0f);

    // The next pass replaces the record; a disabled drawer draws nothing.
    panel->title = "again";
    scene.Tick(0.02f);
    ASSERT_EQ(gui->Drawn().size(), 3u);
    EXPECT_EQ(gui->Drawn()[0].text, "again");
    panel->SetEnabled(false);
    scene.Tick(0.02f);
    EXPECT_TRUE(gui->Drawn().empty());
}

TEST_F(ImmediateGuiTest, APressReachesTheButtonUnderItOnceCountingFromTheTop) {
    struct Case {
        const char* name;
        Vector2 point;
        std::vector<std::string> pressed;
    };
    const Case cases[] = {
        {"left", {10, 110}, {"left"}},
        {"right edge is outside", {100, 110}, {}},
        {"right", {60, 149}, {"right"}},
        {"the label is no button", {10, 10}, {}},
        // The same height measured from the bottom, as input gives it, misses.
        {"flipped", {10, 1334 - 110}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel->pressed.clear();
        ClickAt(c.point);
        scene.Tick(0.02f);  // held, not pressed again
        EXPECT_EQ(panel->pressed, c.pressed);
    }
}

}  // namespace
}  // namespace engine
