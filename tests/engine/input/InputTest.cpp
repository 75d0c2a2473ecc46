// Frame state made from queued host input: touch phases, mouse and key edges, wheel.
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Input's state is static, so the fixture clears it around each test. The tests queue events, call
// scene.Tick to turn them into one frame's state, and then read that state; queued events are not
// looked at before the tick.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        // The scene is a member and so already exists here. The link comes after the reset and is
        // what lets scene.Tick advance the input.
        Input::LinkToCurrentScene();
    }
    void TearDown() override { Input::Reset(); }

    // Lists the phases in touch index order, so comparing the whole vector also checks the number
    // of touches and their order.
    std::vector<TouchPhase> Phases() const {
        std::vector<TouchPhase> phases;
        for (int i = 0; i < Input::TouchCount(); ++i)
            phases.push_back(Input::GetTouch(i).phase);
        return phases;
    }

    Scene scene;
};

using P = TouchPhase;
using E = Input::TouchEvent;

TEST_F(InputTest, TouchPhasesOverFrames) {
    Input::QueueTouch(7, E::Down, {10, 10});
    scene.Tick(0.016f);
    EXPECT_EQ(Phases(), (std::vector<P>{P::Began}));
    scene.Tick(0.016f);
    EXPECT_EQ(Phases(), (std::vector<P>{P::Stationary}));

    Input::QueueTouch(7, E::Move, {15, 30});
    Input::QueueTouch(8, E::Down, {100, 100});
    scene.Tick(0.016f);
    EXPECT_EQ(Phases(), (std::vector<P>{P::Moved, P::Began}));
    // The delta is measured from the previous frame's position: (15, 30) - (10, 10) = (5, 20).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{5, 20}));
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);

    Input::QueueTouch(7, E::Up, {15, 30});
    Input::QueueTouch(8, E::Cancel, {100, 100});
    scene.Tick(0.016f);
    // A finished touch stays listed for one frame with its final phase, and is gone after the next
    // tick.
    EXPECT_EQ(Phases(), (std::vector<P>{P::Ended, P::Canceled}));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{}));
    scene.Tick(0.016f);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, ATapBetweenFramesStillShowsBothPhases) {
    Input::QueueTouch(1, E::Down, {5, 5});
    // Both events wait for the same tick, but a touch has one phase per frame, so the Up is held
    // over to the second tick.
    Input::QueueTouch(1, E::Up, {6, 5});
    scene.Tick(0.016f);
    EXPECT_EQ(Phases(), (std::vector<P>{P::Began}));
    scene.Tick(0.016f);
    EXPECT_EQ(Phases(), (std::vector<P>{P::Ended}));
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{6, 5}));

    // Moves and ends of a finger that is not down are ignored.
    Input::QueueTouch(2, E::Move, {1, 1});
    Input::QueueTouch(3, E::Up, {1, 1});
    scene.Tick(0.016f);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, MouseAndKeyEdgesLastOneFrame) {
    Input::QueueMousePosition({40, 50});
    Input::QueueMouseButton(MouseButton::Left, true);
    Input::QueueKey(KeyCode::Escape, true);
    Input::QueueScroll({0, 1});
    Input::QueueScroll({0, 2});
    scene.Tick(0.016f);
    EXPECT_TRUE(Input::GetMouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(Input::GetMouseButton(MouseButton::Left));
    EXPECT_FALSE(Input::GetMouseButton(MouseButton::Right));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(Input::MousePosition(), (Vector2{40, 50}));
    // Scrolls queued within a frame add up, 1 + 2 = 3, and the next tick without a scroll brings
    // the delta back to zero.
    EXPECT_EQ(Input::MouseScrollDelta(), (Vector2{0, 3}));

    scene.Tick(0.016f);
    EXPECT_FALSE(Input::GetMouseButtonDown(MouseButton::Left));
    // The edge is over, but the held state and the position last until another event changes them.
    EXPECT_TRUE(Input::GetMouseButton(MouseButton::Left));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(Input::MouseScrollDelta(), (Vector2{}));
    EXPECT_EQ(Input::MousePosition(), (Vector2{40, 50}));

    // A click within one frame: down this frame, up the next.
    Input::QueueMouseButton(MouseButton::Right, true);
    Input::QueueMouseButton(MouseButton::Right, false);
    // Escape went down in an earlier frame, so its release shows in this tick, while the right
    // button's release waits for the next.
    Input::QueueKey(KeyCode::Escape, false);
    scene.Tick(0.016f);
    EXPECT_TRUE(Input::GetMouseButtonDown(MouseButton::Right));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    scene.Tick(0.016f);
    EXPECT_TRUE(Input::GetMouseButtonUp(MouseButton::Right));
    EXPECT_FALSE(Input::GetMouseButton(MouseButton::Right));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, TheLeftButtonMovesTheMouseFingerAndMovesOfAFrameJoin) {
    Input::QueueMousePosition({5, 5});  // hovering moves no finger
    Input::QueueMouseButton(MouseButton::Right, true);
    scene.Tick(0.016f);
    // The right button makes no touch; only the left one drives the mouse finger.
    EXPECT_EQ(Input::TouchCount(), 0);

    Input::QueueMousePosition({10, 10});
    Input::QueueMouseButton(MouseButton::Left, true);
    scene.Tick(0.016f);
    ASSERT_EQ(Phases(), (std::vector<P>{P::Began}));
    EXPECT_EQ(Input::GetTouch(0).fingerId, Input::MouseFinger);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{10, 10}));

    Input::QueueMousePosition({20, 10});
    Input::QueueMousePosition({30, 40});
    scene.Tick(0.016f);
    EXPECT_EQ(Phases(), (std::vector<P>{P::Moved}));
    // The two moves join into one step from the press at (10, 10) to (30, 40). Keeping only the
    // last step would give (10, 30).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{20, 30}));
    scene.Tick(0.016f);
    EXPECT_EQ(Phases(), (std::vector<P>{P::Stationary})) << "the two moves showed in one frame";

    // A real finger beside it keeps its own identity.
    Input::QueueTouch(0, E::Down, {1, 1});
    Input::QueueMouseButton(MouseButton::Left, false);
    scene.Tick(0.016f);
    EXPECT_EQ(Phases(), (std::vector<P>{P::Ended, P::Began}));
    // The release carries no position of its own, so the finger ends where the mouse last was.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{30, 40}));
    scene.Tick(0.016f);
    EXPECT_EQ(Input::TouchCount(), 1);
    // Once the mouse finger is gone the real one moves up to index 0, so a touch is recognised by
    // fingerId and not by index.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

TEST_F(InputTest, TheLastPointerIsTheDeviceThatActedLast) {
    EXPECT_EQ(Input::LastPointer(), PointerDevice::None);
    Input::QueueMousePosition({3, 3});
    scene.Tick(0.016f);
    EXPECT_EQ(Input::LastPointer(), PointerDevice::None) << "a mouse passing over is no use of it";
    Input::QueueTouch(4, E::Down, {1, 1});
    scene.Tick(0.016f);
    EXPECT_EQ(Input::LastPointer(), PointerDevice::Touch);
    Input::QueueTouch(4, E::Up, {1, 1});
    Input::QueueMouseButton(MouseButton::Left, true);
    scene.Tick(0.016f);
    // The touch's end and the mouse press fall in one tick, and the later queued of the two
    // decides.
    EXPECT_EQ(Input::LastPointer(), PointerDevice::Mouse);
    scene.Tick(0.016f);
    EXPECT_EQ(Input::LastPointer(), PointerDevice::Mouse) << "kept until another device acts";
    Input::QueueMouseButton(MouseButton::Left, false);
    Input::QueueScroll({0, 1});
    Input::QueueTouch(5, E::Down, {2, 2});
    scene.Tick(0.016f);
    // The mouse released and scrolled in this tick too, but the touch was queued after both.
    EXPECT_EQ(Input::LastPointer(), PointerDevice::Touch);
}

}  // namespace
}  // namespace engine
