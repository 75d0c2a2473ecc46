// Touch and mouse gestures as TouchEvents: the outside-the-UI variants, pinch and wheel zoom, and the advert
// rules told of every frame with input.
#include "game/world/TouchScreen.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "game/services/AdvertisingData.h"
#include "support/GameFixture.h"

namespace ringmerge {

// Failure messages show the event types by value.
void PrintTo(ScreenTouchType type, std::ostream* out) {
    *out << static_cast<int>(type);
}

namespace {

using T = ScreenTouchType;
using E = engine::Input::TouchEvent;
using engine::Vector2;

// A 100 x 100 button at the centre of the reference screen; everything else is world.
constexpr Vector2 OnButton{375, 667};
// The button spans 325 to 425 across and 617 to 717 up, so this point stays on the world even with
// the 5 pixel moves added below.
constexpr Vector2 OnWorld{100, 100};
constexpr float Frame = 1.0f / 60.0f;
// Start value for the time without touch. Only a reset can bring it below this, which is how
// TickSendsCommand recognises the command.
constexpr float Untouched = 1000.0f;

// Builds a canvas with one button in the test scene and records every TouchEvent in the order
// sent. Tests queue raw input, tick the scene and compare the recorded types, so queued input has
// no effect on the list until the next tick.
class TouchScreenTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Screen::SetSize(750, 1334);
        engine::Input::Reset();
        engine::Input::LinkToCurrentScene();
        engine::Node& canvas = scene.CreateNode("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::Raycaster>();
        engine::Node& button = scene.CreateNode("btn", &canvas);
        button.AddComponent<engine::RectTransform>();
        button.AddComponent<engine::Image>();
        button.AddComponent<engine::Button>();
        // The handler captures this fixture, so it must be unregistered before the fixture goes
        // away.
        recording = Game().RegisterEvent<TouchEvent>([this](const TouchEvent& e) { events.push_back(e); });
    }
    void TearDown() override {
        // Recording stops before the base class takes the game down, so nothing sent during
        // teardown reaches the list.
        recording.UnRegister();
        engine::Input::Reset();
        GameFixture::TearDown();
    }

    std::vector<T> Types() const {
        std::vector<T> types;
        for (const TouchEvent& e : events)
            types.push_back(e.type);
        return types;
    }
    // Runs one frame and tells whether it sent TouchScreenCommand, which zeroes the time without touch.
    bool TickSendsCommand() {
        // A reference into the model, so the value read after the tick is the one the command
        // handler wrote.
        float& noTouch = Model<AdvertisingData>().CurrentNoTouchTime;
        noTouch = Untouched;
        scene.Tick(Frame);
        return noTouch < Untouched;
    }

    // Initialised while the fixture is constructed, after the base class has made the scene and
    // before SetUp adds the canvas.
    engine::EventSystem& eventSystem = scene.CreateNode("EventSystem").AddComponent<engine::EventSystem>();
    TouchScreen& touchScreen = TouchScreen::Instance();
    std::vector<TouchEvent> events;
    UnRegisterHandle recording;
};

TEST_F(TouchScreenTest, TheUITestFollowsTheEventSystem) {
    EXPECT_TRUE(touchScreen.CheckTouchUI(OnButton));
    EXPECT_FALSE(touchScreen.CheckTouchUI(OnWorld));
    // With its node inactive the event system no longer answers, so even the button's position
    // counts as outside the UI.
    eventSystem.GetNode().SetActive(false);
    EXPECT_FALSE(touchScreen.CheckTouchUI(OnButton));
}

TEST_F(TouchScreenTest, TheLeftButtonHeldForTenFrames) {
    engine::Input::QueueMousePosition(OnWorld);
    engine::Input::QueueMouseButton(engine::MouseButton::Left, true);
    // The held mouse counts as input in every frame, although it never moves.
    for (int frame = 0; frame < 10; ++frame)
        EXPECT_TRUE(TickSendsCommand()) << "held frame " << frame;
    engine::Input::QueueMouseButton(engine::MouseButton::Left, false);
    // The frame of the release still counts as input; the one after it does not.
    EXPECT_TRUE(TickSendsCommand());
    EXPECT_FALSE(TickSendsCommand());

    // The first of the ten held frames sends the start and the other nine send moves, then the
    // release sends the end. Each event is followed at once by its outside-the-UI variant, 22
    // events in all.
    std::vector<T> expected{T::TouchStart, T::TouchStartWithOutUI};
    for (int move = 0; move < 9; ++move)
        expected.insert(expected.end(), {T::TouchMoving, T::TouchMovingWithOutUI});
    expected.insert(expected.end(), {T::TouchEnd, T::TouchEndWithOutUI});
    EXPECT_EQ(Types(), expected);
    for (const TouchEvent& e : events)
        EXPECT_EQ(e.touchPos, (engine::Vector3{OnWorld.x, OnWorld.y, 0.0f}));
}

// The UI test made at the press holds for the whole mouse gesture. Moving to the world changes the
// reported position but brings no outside-the-UI variant, not even at the release.
TEST_F(TouchScreenTest, APressOnTheUIStaysInsideTheUIWhereverTheMouseGoes) {
    engine::Input::QueueMousePosition(OnButton);
    engine::Input::QueueMouseButton(engine::MouseButton::Left, true);
    scene.Tick(Frame);
    engine::Input::QueueMousePosition(OnWorld);
    scene.Tick(Frame);
    engine::Input::QueueMouseButton(engine::MouseButton::Left, false);
    scene.Tick(Frame);
    EXPECT_EQ(Types(), (std::vector<T>{T::TouchStart, T::TouchMoving, T::TouchEnd}));
    EXPECT_EQ(events[1].touchPos, (engine::Vector3{OnWorld.x, OnWorld.y, 0.0f}));
}

// A phone's page gets touches, a desktop the mouse, a touch screen with a mouse both: the path is the device's that
// acted last, and a finger held still on the world holds like the held button does (start, then the end).
TEST_F(TouchScreenTest, ThePathFollowsTheDeviceUsedLast) {
    struct Press {
        bool touch;
        std::vector<T> expected;
    };
    // The same three-frame hold gives different lists: the mouse sends a start and two moves, a
    // still finger only the start. The finger comes again at the end to prove that the path
    // switches back from the mouse too.
    const Press presses[] = {
        {true, {T::TouchStart, T::TouchStartWithOutUI, T::TouchEnd, T::TouchEndWithOutUI}},
        {false, {T::TouchStart, T::TouchStartWithOutUI, T::TouchMoving, T::TouchMovingWithOutUI, T::TouchMoving,
                 T::TouchMovingWithOutUI, T::TouchEnd, T::TouchEndWithOutUI}},
        {true, {T::TouchStart, T::TouchStartWithOutUI, T::TouchEnd, T::TouchEndWithOutUI}},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(press.touch ? "a finger" : "the mouse");
        events.clear();
        // Queues a press or a release at the same world point for either device, so the device is
        // the only difference between the rounds.
        const auto hold = [&](bool down) {
            if (press.touch) {
                engine::Input::QueueTouch(3, down ? E::Down : E::Up, OnWorld);
            } else {
                engine::Input::QueueMousePosition(OnWorld);
                engine::Input::QueueMouseButton(engine::MouseButton::Left, down);
            }
        };
        hold(true);
        for (int frame = 0; frame < 3; ++frame)
            scene.Tick(Frame);
        EXPECT_EQ(touchScreen.handheld, press.touch);
        hold(false);
        scene.Tick(Frame);
        // A tick without input, so a stray event after the release would show in the list.
        scene.Tick(Frame);
        EXPECT_EQ(Types(), press.expected);
    }
}

TEST_F(TouchScreenTest, TheWheelZoomsWithoutTellingTheAdvertRules) {
    engine::Input::QueueScroll({0, 1});
    EXPECT_FALSE(TickSendsCommand());
    // One scroll of -2 sends a single shrink, so the sign picks the type and the size does not add
    // events.
    engine::Input::QueueScroll({0, -2});
    EXPECT_FALSE(TickSendsCommand());
    // The scroll is used up by its own frame and must not zoom again here.
    EXPECT_FALSE(TickSendsCommand());
    EXPECT_EQ(Types(), (std::vector<T>{T::EnlargeScreen, T::ShrinkScreen}));
    EXPECT_EQ(events[0].touchPos, engine::Vector3{});
}

struct Finger {
    int id;
    E event;
    Vector2 position;
};
// Each entry of frames holds the touches queued before one tick. An empty entry is a tick without
// new input, in which fingers already down stay down.
struct TouchCase {
    std::string name;
    std::vector<std::vector<Finger>> frames;
    std::vector<T> expected;
};

TEST_F(TouchScreenTest, FingerGestures) {
    touchScreen.handheld = true;
    // A finger's outside-the-UI variant needs both a landing on the world and a current position
    // on the world. In the second case the move to (105, 100) sends both events, while the move to
    // (375, 667) and the lift there send only the plain ones. Returning to the world brings the
    // variant back, but after a landing on the button it never comes.
    const std::vector<TouchCase> cases{
        {"lands on a button and slides onto the world",
         {{{1, E::Down, OnButton}},
          {{1, E::Move, OnWorld}},
          {{1, E::Move, OnWorld + Vector2{5, 0}}},
          {{1, E::Up, OnWorld}}},
         {T::TouchStart, T::TouchMoving, T::TouchMoving, T::TouchEnd}},
        {"lands on the world and ends over a button",
         {{{1, E::Down, OnWorld}},
          {{1, E::Move, OnWorld + Vector2{5, 0}}},
          {{1, E::Move, OnButton}},
          {{1, E::Up, OnButton}}},
         {T::TouchStart, T::TouchStartWithOutUI, T::TouchMoving, T::TouchMovingWithOutUI, T::TouchMoving, T::TouchEnd}},
        {"crosses a button and ends on the world",
         {{{1, E::Down, OnWorld}}, {{1, E::Move, OnButton}}, {{1, E::Move, OnWorld}}, {{1, E::Up, OnWorld}}},
         {T::TouchStart, T::TouchStartWithOutUI, T::TouchMoving, T::TouchMoving, T::TouchMovingWithOutUI, T::TouchEnd,
          T::TouchEndWithOutUI}},
        {"a finger held still sends nothing in between",
         {{{1, E::Down, OnWorld}}, {}, {}, {{1, E::Up, OnWorld}}},
         {T::TouchStart, T::TouchStartWithOutUI, T::TouchEnd, T::TouchEndWithOutUI}},
        {"a cancelled touch ends its gesture",
         {{{1, E::Down, OnWorld}}, {{1, E::Cancel, OnWorld}}},
         {T::TouchStart, T::TouchStartWithOutUI, T::TouchEnd, T::TouchEndWithOutUI}},
        {"of three fingers only the first is followed",
         {{{1, E::Down, OnWorld}},
          {{2, E::Down, OnButton}, {3, E::Down, OnWorld}},
          {{2, E::Move, OnWorld}, {3, E::Move, OnButton}},
          {{1, E::Move, OnButton}},
          {{1, E::Up, OnButton}}},
         {T::TouchStart, T::TouchStartWithOutUI, T::TouchMoving, T::TouchEnd}},
        {"two fingers lifted together end the first one's gesture",
         {{{1, E::Down, OnWorld}}, {{2, E::Down, OnButton}}, {{1, E::Up, OnWorld}, {2, E::Up, OnButton}}},
         {T::TouchStart, T::TouchStartWithOutUI, T::TouchEnd, T::TouchEndWithOutUI}},
    };
    for (const TouchCase& touchCase : cases) {
        SCOPED_TRACE(touchCase.name);
        // Drops fingers and queued touches of the case before, since the cases reuse the same
        // finger ids.
        engine::Input::Reset();
        events.clear();
        for (const std::vector<Finger>& frame : touchCase.frames) {
            for (const Finger& finger : frame)
                engine::Input::QueueTouch(finger.id, finger.event, finger.position);
            scene.Tick(Frame);
        }
        scene.Tick(Frame);  // the fingers that left are gone
        EXPECT_EQ(Types(), touchCase.expected);
    }
}

TEST_F(TouchScreenTest, EveryFrameWithAFingerDownTellsTheAdvertRules) {
    touchScreen.handheld = true;
    EXPECT_FALSE(TickSendsCommand());
    // The finger lands on the button on purpose: the command is sent for touches on the UI as
    // well.
    engine::Input::QueueTouch(1, E::Down, OnButton);
    EXPECT_TRUE(TickSendsCommand());
    EXPECT_TRUE(TickSendsCommand());  // held still
    engine::Input::QueueTouch(1, E::Up, OnButton);
    EXPECT_TRUE(TickSendsCommand());
    EXPECT_FALSE(TickSendsCommand());
}

TEST_F(TouchScreenTest, PinchStepsCompareWithTheLastStepEvenAcrossGestures) {
    touchScreen.handheld = true;
    struct Step {
        Vector2 first, second;
        std::vector<T> expected;
    };
    // Both fingers land in the same frame, which enters scaling at once: no start is sent for the
    // first finger, and no zoom until a finger moves. The landing distance of 300 is not stored
    // for comparison.
    engine::Input::QueueTouch(1, E::Down, {100, 100});
    engine::Input::QueueTouch(2, E::Down, {400, 100});
    scene.Tick(Frame);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(touchScreen.isScale);

    // A step enlarges when the distance is greater than the last step's and shrinks otherwise, as
    // long as a finger moved. The distances are 200 against 0, 190 against 200, 200 against 190,
    // then 200 against 200, which is not greater and so shrinks.
    const std::vector<Step> steps{
        {{150, 100}, {350, 100}, {T::EnlargeScreen}},  // the first step compares with two points at zero
        {{160, 100}, {350, 100}, {T::ShrinkScreen}},
        {{150, 100}, {350, 100}, {T::EnlargeScreen}},
        {{160, 100}, {360, 100}, {T::ShrinkScreen}},  // the same distance
        {{160, 100}, {360, 100}, {}},                 // neither finger moved
    };
    for (const Step& step : steps) {
        const size_t before = events.size();
        // oldPos1 and oldPos2 hold the last step's positions, so a move is queued only for a
        // finger that changes place. The second step moves one finger alone, and the last queues
        // nothing.
        if (!(step.first == touchScreen.oldPos1)) engine::Input::QueueTouch(1, E::Move, step.first);
        if (!(step.second == touchScreen.oldPos2)) engine::Input::QueueTouch(2, E::Move, step.second);
        scene.Tick(Frame);
        const std::vector<T> all = Types();
        // Compares only the events this step added, from the old end of the list on.
        EXPECT_EQ(std::vector<T>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), step.expected);
    }
    EXPECT_EQ(events.size(), 4u);
    for (const TouchEvent& e : events)
        EXPECT_EQ(e.touchPos, engine::Vector3{});

    // Lifting both ends what the first finger drives, though no start was sent for it.
    events.clear();
    engine::Input::QueueTouch(1, E::Up, {160, 100});
    engine::Input::QueueTouch(2, E::Up, {360, 100});
    scene.Tick(Frame);
    // Lets the lifted fingers leave before ids 1 and 2 are used again.
    scene.Tick(Frame);
    // The end comes without its outside-the-UI variant although (160, 100) is on the world, as the
    // gesture had no start there.
    EXPECT_EQ(Types(), (std::vector<T>{T::TouchEnd}));
    events.clear();
    // The fingers spread from 10 to 20 apart, yet a shrink is expected: landing does not replace
    // the stored positions, so the first move is measured against the pinch before.
    engine::Input::QueueTouch(1, E::Down, {500, 500});
    engine::Input::QueueTouch(2, E::Down, {510, 500});
    scene.Tick(Frame);
    engine::Input::QueueTouch(2, E::Move, {520, 500});
    scene.Tick(Frame);
    EXPECT_EQ(Types(), (std::vector<T>{T::ShrinkScreen}));  // 20 apart against the last step's 200
}

}  // namespace
}  // namespace ringmerge
