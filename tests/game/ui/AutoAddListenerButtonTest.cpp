// Self-wiring buttons: a press buzzes when the button asks for it and the player allows it, a node without a button
// is reported, and the listeners go with the component.
#include "game/ui/AutoAddListenerButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Button.h"
#include "game/storage/SystemData.h"
#include "support/GameFixture.h"

namespace ringmerge {
namespace {

using engine::HapticPreset;

// Builds on the full game fixture, because the widget asks the player's settings whether it may
// vibrate.
class AutoAddListenerButtonTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Cleared after the base set-up, so nothing played during start-up is counted.
        engine::Haptics::ClearRecord();
    }
    void TearDown() override {
        engine::Haptics::ClearRecord();
        GameFixture::TearDown();
    }

    // A button node whose widget is created with `vibration`.
    engine::Button& MakeButton(bool vibration) {
        engine::Node& node = scene.CreateNode("btn");
        // On an active node the widget would wire itself as soon as it is added, before its flag
        // is set. Keeping the node inactive delays that until the button and the flag are both in
        // place.
        node.SetActive(false);
        engine::Button& button = node.AddComponent<engine::Button>();
        node.AddComponent<AutoAddListenerButton>().isNeedVibration = vibration;
        node.SetActive(true);
        return button;
    }
};

TEST_F(AutoAddListenerButtonTest, APressBuzzesOnlyWhenAskedAndAllowed) {
    struct Case {
        bool needVibration, allowed;
        std::vector<HapticPreset> played;
    };
    const Case cases[] = {
        {true, true, {HapticPreset::Selection}},
        {true, false, {}},
        {false, true, {}},
    };
    for (const Case& c : cases) {
        Model<SystemData>().isVibration.SetValue(c.allowed);
        // The record accumulates, so each case starts it empty.
        engine::Haptics::ClearRecord();
        engine::Button& button = MakeButton(c.needVibration);
        EXPECT_TRUE(button.Press());
        EXPECT_EQ(engine::Haptics::Played(), c.played) << "need " << c.needVibration << ", allowed " << c.allowed;
    }
}

TEST_F(AutoAddListenerButtonTest, ANodeWithoutButtonIsReported) {
    engine::LogCapture capture;
    // This node is active, so the widget looks for its button at once and the error is logged
    // without a tick.
    const AutoAddListenerButton& widget = scene.CreateNode("label").AddComponent<AutoAddListenerButton>();
    EXPECT_EQ(widget.btn, nullptr);
    EXPECT_EQ(capture.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{"[AutoAddListenerButton]:没有按钮节点"}));
}

TEST_F(AutoAddListenerButtonTest, DestroyingTheWidgetRemovesTheButtonsListeners) {
    engine::Button& button = MakeButton(true);
    button.AddListener([] {});
    // One listener is the widget's own and the other was added just above.
    ASSERT_EQ(button.ListenerCount(), 2u);
    scene.Destroy(*button.GetNode().GetComponent<AutoAddListenerButton>());
    // Lets the destruction take effect before the listeners are counted.
    scene.Tick(0.02f);
    // The count drops from 2 to 0, so the listener added from outside is removed too, although the
    // button itself lives on.
    EXPECT_EQ(button.ListenerCount(), 0u);
}

}  // namespace
}  // namespace ringmerge
