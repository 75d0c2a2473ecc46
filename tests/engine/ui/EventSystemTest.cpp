// Which button a screen point reaches: canvas sorting order, sibling order, blocking, and groups.
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Screen-space canvases without a camera on the reference screen: canvas units are screen pixels, the origin at
// the screen's centre (375, 667).
class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(750, 1334); }
    void TearDown() override { Screen::SetSize(750, 1334); }

    Node& MakeCanvas(const std::string& name, int sortingOrder) {
        Node& node = scene.CreateNode(name);
        node.AddComponent<Canvas>().sortingOrder = sortingOrder;
        node.AddComponent<Raycaster>();
        return node;
    }
    // A 100 x 100 image at `centre` (canvas units) that logs its name when pressed, when it is a button.
    Node& MakeWidget(Node& parent, const std::string& name, Vector2 centre, bool button = true) {
        Node& node = scene.CreateNode(name, &parent);
        node.AddComponent<RectTransform>().SetAnchoredPosition(centre);
        node.AddComponent<Image>();
        if (button) node.AddComponent<Button>().AddListener([this, name] { pressed.push_back(name); });
        return node;
    }
    static Vector2 Screen(Vector2 canvasPoint) { return canvasPoint + Vector2{375, 667}; }

    Scene scene;
    EventSystem& events = scene.CreateNode("EventSystem").AddComponent<EventSystem>();
    std::vector<std::string> pressed;
};

TEST_F(EventSystemTest, HigherSortingOrderWinsThenLaterSiblings) {
    Node& low = MakeCanvas("Normal", 1);
    Node& high = MakeCanvas("Modal", 2);
    MakeWidget(high, "modalButton", {0, 0});
    MakeWidget(low, "normalButton", {0, 0});
    MakeWidget(low, "first", {300, 0});
    MakeWidget(low, "second", {320, 0});  // overlaps "first" on 270..370 and is drawn after it

    EXPECT_TRUE(events.Press(Screen({0, 0})));
    EXPECT_TRUE(events.Press(Screen({330, 0})));
    EXPECT_TRUE(events.Press(Screen({255, 0})));
    EXPECT_EQ(pressed, (std::vector<std::string>{"modalButton", "second", "first"}));

    high.GetComponent<Canvas>()->sortingOrder = 0;
    EXPECT_TRUE(events.Press(Screen({0, 0})));
    EXPECT_EQ(pressed.back(), "normalButton");

    EXPECT_FALSE(events.IsPointerOverUI(Screen({-300, -500})));
    EXPECT_FALSE(events.Press(Screen({-300, -500})));
}

TEST_F(EventSystemTest, ChildrenAreOverTheirParentAndPressTheNearestButton) {
    Node& canvas = MakeCanvas("Normal", 1);
    Node& panel = MakeWidget(canvas, "panel", {0, 0});
    Node& label = MakeWidget(panel, "label", {0, 0}, false);  // a plain image on the button: the press goes up
    MakeWidget(panel, "close", {120, 0});
    EXPECT_EQ(events.Raycast(Screen({0, 0})), &label);
    EXPECT_TRUE(events.Press(Screen({0, 0})));
    EXPECT_TRUE(events.Press(Screen({150, 0})));
    EXPECT_EQ(pressed, (std::vector<std::string>{"panel", "close"}));
}

TEST_F(EventSystemTest, BlockersNonInteractableButtonsAndGroups) {
    Node& back = MakeCanvas("Normal", 1);
    MakeWidget(back, "below", {0, 0});
    Node& front = MakeCanvas("Modal", 2);
    Node& backdrop = MakeWidget(front, "backdrop", {0, 0}, false);
    Node& disabled = MakeWidget(front, "disabled", {200, 0});
    MakeWidget(back, "belowDisabled", {200, 0});
    disabled.GetComponent<Button>()->SetInteractable(false);

    // The backdrop is over the UI and swallows the press; so does a non-interactable button.
    EXPECT_TRUE(events.IsPointerOverUI(Screen({0, 0})));
    EXPECT_FALSE(events.Press(Screen({0, 0})));
    EXPECT_EQ(events.ButtonAt(Screen({200, 0})), nullptr);
    EXPECT_FALSE(events.Press(Screen({200, 0})));
    EXPECT_TRUE(pressed.empty());

    // A backdrop that is no raycast target, or a hidden one, lets the press through.
    backdrop.GetComponent<Image>()->raycastTarget = false;
    EXPECT_TRUE(events.Press(Screen({0, 0})));
    backdrop.GetComponent<Image>()->raycastTarget = true;
    backdrop.SetActive(false);
    EXPECT_TRUE(events.Press(Screen({0, 0})));

    // A group that lets raycasts through hides its subtree from them; one that is not interactable keeps blocking.
    CanvasGroup& group = front.AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    EXPECT_TRUE(events.Press(Screen({200, 0})));
    group.blocksRaycasts = true;
    group.interactable = false;
    disabled.GetComponent<Button>()->SetInteractable(true);
    EXPECT_EQ(events.ButtonAt(Screen({200, 0})), nullptr);
    group.interactable = true;
    EXPECT_TRUE(events.Press(Screen({200, 0})));
    EXPECT_EQ(pressed, (std::vector<std::string>{"below", "below", "belowDisabled", "disabled"}));
}

TEST_F(EventSystemTest, OnlyCanvasesWithARaycasterAndAnEventSystemTakeTaps) {
    Node& canvas = MakeCanvas("Normal", 1);
    MakeWidget(canvas, "button", {0, 0});
    Node& world = MakeCanvas("World", 2);
    MakeWidget(world, "untouchable", {0, 0});
    world.GetComponent<Raycaster>()->SetEnabled(false);
    EXPECT_EQ(EventSystem::Current(), &events);
    EXPECT_TRUE(events.Press(Screen({0, 0})));
    EXPECT_EQ(pressed, (std::vector<std::string>{"button"}));

    events.SetEnabled(false);
    EXPECT_EQ(EventSystem::Current(), nullptr);
}

TEST_F(EventSystemTest, ATapIsADownAndAnUpOverTheSameButton) {
    Input::Reset();
    Input::LinkToCurrentScene();
    Node& canvas = MakeCanvas("Normal", 1);
    MakeWidget(canvas, "left", {-100, 0});
    MakeWidget(canvas, "right", {100, 0});
    const auto tap = [&](int finger, Vector2 downAt, Vector2 upAt) {
        const size_t before = pressed.size();
        Input::QueueTouch(finger, Input::TouchEvent::Down, Screen(downAt));
        scene.Tick(0.016f);
        EXPECT_EQ(pressed.size(), before);  // nothing fires on the way down
        Input::QueueTouch(finger, Input::TouchEvent::Up, Screen(upAt));
        scene.Tick(0.016f);
        scene.Tick(0.016f);
    };
    tap(1, {-100, 0}, {-90, 10});  // a tap that wobbles but stays on the button
    tap(2, {-100, 0}, {100, 0});   // dragged off onto another button: neither fires
    tap(3, {100, 0}, {100, 0});
    EXPECT_EQ(pressed, (std::vector<std::string>{"left", "right"}));

    // The mouse, when no finger is down.
    Input::QueueMousePosition(Screen({-100, 0}));
    Input::QueueMouseButton(MouseButton::Left, true);
    scene.Tick(0.016f);
    EXPECT_EQ(pressed.size(), 2u);
    Input::QueueMouseButton(MouseButton::Left, false);
    scene.Tick(0.016f);
    EXPECT_EQ(pressed.back(), "left");
    EXPECT_EQ(pressed.size(), 3u);
    Input::Reset();
}

// A phone is held in two hands: one finger may hold the world while another taps, and two fingers on two buttons
// each press their own, in the order they lift; a finger the system cancels presses nothing.
TEST_F(EventSystemTest, EachFingerTapsOnItsOwn) {
    Input::Reset();
    Input::LinkToCurrentScene();
    Node& canvas = MakeCanvas("Normal", 1);
    MakeWidget(canvas, "left", {-100, 0});
    MakeWidget(canvas, "right", {100, 0});
    const Vector2 world = Screen({0, 400});
    const auto step = [&](int finger, Input::TouchEvent event, Vector2 at) {
        Input::QueueTouch(finger, event, at);
        scene.Tick(0.016f);
    };
    step(1, Input::TouchEvent::Down, world);  // held on the world throughout
    step(2, Input::TouchEvent::Down, Screen({-100, 0}));
    step(2, Input::TouchEvent::Up, Screen({-100, 0}));
    EXPECT_EQ(pressed, (std::vector<std::string>{"left"}));

    step(3, Input::TouchEvent::Down, Screen({100, 0}));
    step(4, Input::TouchEvent::Down, Screen({-100, 0}));
    step(3, Input::TouchEvent::Up, Screen({100, 0}));
    step(4, Input::TouchEvent::Up, Screen({-100, 0}));
    EXPECT_EQ(pressed, (std::vector<std::string>{"left", "right", "left"}));

    step(5, Input::TouchEvent::Down, Screen({100, 0}));
    step(5, Input::TouchEvent::Cancel, Screen({100, 0}));
    step(1, Input::TouchEvent::Up, Screen({100, 0}));  // the world's finger lifts over a button it never pressed
    scene.Tick(0.016f);
    EXPECT_EQ(pressed.size(), 3u);
    Input::Reset();
}

TEST_F(EventSystemTest, ScaledCanvasHitsInCanvasUnits) {
    Screen::SetSize(1500, 2668);  // twice the reference: one canvas unit is two pixels
    Node& canvas = MakeCanvas("Normal", 1);
    canvas.AddComponent<CanvasScaler>();
    canvas.GetComponent<Canvas>()->Refresh();
    MakeWidget(canvas, "button", {100, 0});
    EXPECT_TRUE(events.Press({750 + 290, 1334}));
    EXPECT_FALSE(events.Press({750 + 310, 1334}));
    EXPECT_EQ(pressed, (std::vector<std::string>{"button"}));
}

TEST_F(EventSystemTest, CanvasesSeenThroughCameras) {
    Node& eye = scene.CreateNode("UICamera");
    Camera& camera = eye.AddComponent<Camera>();
    Node& layer = MakeCanvas("Normal", 1);
    Canvas& canvas = *layer.GetComponent<Canvas>();
    canvas.worldCamera = &camera;
    canvas.planeDistance = 100.0f;
    canvas.Refresh();
    MakeWidget(layer, "screenButton", {100, 0});

    Node& mainEye = scene.CreateNode("Main Camera");
    mainEye.SetPosition({0, 0, -10});
    Camera& main = mainEye.AddComponent<Camera>();
    main.isMain = true;
    main.orthographic = true;
    main.orthographicSize = 5.0f;  // 133.4 pixels per world unit
    Node& sign = MakeCanvas("Sign", 0);
    sign.GetComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    sign.SetPosition({0, 0, 0});                // placed as a screen-space canvas when it woke
    sign.SetLocalScale({0.01f, 0.01f, 0.01f});  // 100 canvas units are one world unit
    MakeWidget(sign, "worldButton", {0, -200});

    EXPECT_TRUE(events.Press({375 + 140, 667}));
    EXPECT_FALSE(events.Press({375 + 160, 667}));
    EXPECT_TRUE(events.Press({375 + 60, 667 - 2 * 133.4f}));
    EXPECT_FALSE(events.Press({375 + 70, 667 - 2 * 133.4f}));
    EXPECT_EQ(pressed, (std::vector<std::string>{"screenButton", "worldButton"}));
}

}  // namespace
}  // namespace engine
