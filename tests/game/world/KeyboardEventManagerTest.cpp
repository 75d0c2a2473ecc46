// Key bindings: actions run on release only, rebinding replaces, and an action may rebind its own key.
#include "game/world/KeyboardEventManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameFixture.h"

namespace ringmerge {
namespace {

using engine::Input;
using engine::KeyCode;

// Drives the key bindings through simulated input: a test binds lambdas that append to `ran`,
// queues key changes and ticks the scene so that they take effect. What `ran` holds afterwards,
// and in which order, is the evidence. The input is reset before and after a test, so no queued
// key reaches the next one.
class KeyboardEventManagerTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Input::Reset();
        Input::LinkToCurrentScene();
    }
    void TearDown() override {
        Input::Reset();
        GameFixture::TearDown();
    }
    // One change per tick, so a press and its release fall in separate frames. Keys that must
    // change in the same frame are queued directly instead.
    void Key(KeyCode key, bool down) {
        Input::QueueKey(key, down);
        scene.Tick(1.0f / 60.0f);
    }

    KeyboardEventManager& keyboard = KeyboardEventManager::Instance();
    std::vector<std::string> ran;
};

TEST_F(KeyboardEventManagerTest, AnActionRunsOnceWhenItsKeyIsReleased) {
    keyboard.AddButtonEvent(KeyCode::Space, [this] { ran.push_back("space"); });
    Key(KeyCode::Space, true);
    // A second frame with the key still held: neither the press nor the holding may run the
    // action.
    scene.Tick(1.0f / 60.0f);
    EXPECT_TRUE(ran.empty());
    Key(KeyCode::Space, false);
    EXPECT_EQ(ran, (std::vector<std::string>{"space"}));
    scene.Tick(1.0f / 60.0f);
    Key(KeyCode::A, true);
    Key(KeyCode::A, false);
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(KeyboardEventManagerTest, KeysReleasedTogetherEachRunAndRebindingReplaces) {
    keyboard.AddButtonEvent(KeyCode::Escape, [this] { ran.push_back("old escape"); });
    keyboard.AddButtonEvent(KeyCode::Escape, [this] { ran.push_back("escape"); });
    keyboard.AddButtonEvent(KeyCode::Return, [this] { ran.push_back("return"); });
    Input::QueueKey(KeyCode::Escape, true);
    Input::QueueKey(KeyCode::Return, true);
    scene.Tick(1.0f / 60.0f);
    Input::QueueKey(KeyCode::Escape, false);
    Input::QueueKey(KeyCode::Return, false);
    scene.Tick(1.0f / 60.0f);
    // The expected order is neither that of binding nor that of queueing, and "old escape" is
    // absent because the second binding replaced it.
    EXPECT_EQ(ran, (std::vector<std::string>{"return", "escape"}));
}

TEST_F(KeyboardEventManagerTest, AnActionMayRebindItsOwnKey) {
    const std::string tag(64, 'x');  // captured by value, so a freed action would be read after its release
    keyboard.AddButtonEvent(KeyCode::R, [this, tag] {
        keyboard.AddButtonEvent(KeyCode::R, [this] { ran.push_back("second"); });
        ran.push_back(tag);
    });
    Key(KeyCode::R, true);
    // This release runs the first action, which replaces its own binding while it is running. The
    // next release finds "second".
    Key(KeyCode::R, false);
    Key(KeyCode::R, true);
    Key(KeyCode::R, false);
    EXPECT_EQ(ran, (std::vector<std::string>{tag, "second"}));
}

}  // namespace
}  // namespace ringmerge
