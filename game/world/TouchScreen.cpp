// The touch and mouse paths of the screen input and the events they send.
#include "game/world/TouchScreen.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/services/AdvertisingSystem.h"

namespace ringmerge {

namespace {

// Turns each frame's touches or mouse state into TouchEvents. Update picks one of two paths, and
// both feed TouchStart, TouchMoving and TouchEnd, which send the plain event first and then, off
// the UI, its second variant. isWithOutUI is set at the start of a gesture and read by its later
// steps, so a start has to come first. Two fingers go to Pinch instead, which compares their
// distance with the one stored at its previous step.
bool Leaves(const engine::Touch& touch) {
    return touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
}

}  // namespace

void TouchScreen::Update() {
    if (const engine::PointerDevice device = engine::Input::LastPointer(); device != engine::PointerDevice::None)
        handheld = device == engine::PointerDevice::Touch;
    if (handheld)
        TouchPath();
    else
        MousePath();
}

bool TouchScreen::CheckTouchUI(engine::Vector2 position) const {
    engine::EventSystem* events = engine::EventSystem::Current();
    return events && events->IsPointerOverUI(position);
}

bool TouchScreen::isEnLarge(engine::Vector2 old1, engine::Vector2 old2, engine::Vector2 new1, engine::Vector2 new2) {
    // Strictly greater: fingers going from 100 to 120 apart enlarge, while an unchanged distance
    // counts as shrinking.
    return engine::Vector2::Distance(new1, new2) > engine::Vector2::Distance(old1, old2);
}

// A finger that leaves, by lifting or by a system cancel, always ends the gesture it drives, also while a second
// finger is down: otherwise a listener holding on until the end (the convoy stop) would stay engaged.
void TouchScreen::TouchPath() {
    using engine::Input;
    using engine::TouchPhase;
    if (Input::TouchCount() == 0) return;
    SendCommandFromPool<TouchScreenCommand>();
    const engine::Touch& first = Input::GetTouch(0);
    // Exactly two fingers pinch; with three or more the first finger is handled as a single touch.
    if (Input::TouchCount() == 2) {
        isScale = true;
        if (Leaves(first)) TouchEnd(first.position);
        Pinch();
        return;
    }
    isScale = false;
    // In any other phase the finger sends no event, though the command above has already gone out.
    if (first.phase == TouchPhase::Began)
        TouchStart(first.position);
    else if (first.phase == TouchPhase::Moved)
        TouchMoving(first.position);
    else if (Leaves(first))
        TouchEnd(first.position);
}

void TouchScreen::Pinch() {
    using engine::Input;
    const engine::Touch& first = Input::GetTouch(0);
    const engine::Touch& second = Input::GetTouch(1);
    // While both fingers rest, nothing is sent and the stored positions stay as they are.
    if (first.phase != engine::TouchPhase::Moved && second.phase != engine::TouchPhase::Moved) return;
    Send(isEnLarge(oldPos1, oldPos2, first.position, second.position) ? ScreenTouchType::EnlargeScreen
                                                                      : ScreenTouchType::ShrinkScreen,
         {});
    // Stored only after the comparison, so the next step measures against this one.
    oldPos1 = first.position;
    oldPos2 = second.position;
}

void TouchScreen::MousePath() {
    using engine::Input;
    using engine::MouseButton;
    // Release and press are tested before the held state, so their frames send an end or a start
    // and not a move.
    if (Input::GetMouseButtonUp(MouseButton::Left)) {
        SendCommandFromPool<TouchScreenCommand>();
        TouchEnd(Input::MousePosition());
    } else if (Input::GetMouseButtonDown(MouseButton::Left)) {
        SendCommandFromPool<TouchScreenCommand>();
        TouchStart(Input::MousePosition());
    } else if (Input::GetMouseButton(MouseButton::Left)) {
        SendCommandFromPool<TouchScreenCommand>();
        // Sent every frame while the button is held, even if the mouse stands still.
        TouchMoving(Input::MousePosition());
    } else if (const float wheel = Input::MouseScrollDelta().y; wheel != 0.0f) {
        // The wheel is read only when the left button is idle, and it sends no TouchScreenCommand.
        Send(wheel > 0.0f ? ScreenTouchType::EnlargeScreen : ScreenTouchType::ShrinkScreen, {});
    }
}

void TouchScreen::TouchStart(engine::Vector2 position) {
    Send(ScreenTouchType::TouchStart, position);
    isWithOutUI = !CheckTouchUI(position);
    if (isWithOutUI) Send(ScreenTouchType::TouchStartWithOutUI, position);
}

void TouchScreen::TouchMoving(engine::Vector2 position) {
    Send(ScreenTouchType::TouchMoving, position);
    // The position is tested afresh at each step: a drag that began off the UI loses this variant
    // while over an element and gets it back beyond it.
    if (isWithOutUI && !CheckTouchUI(position)) Send(ScreenTouchType::TouchMovingWithOutUI, position);
}

void TouchScreen::TouchEnd(engine::Vector2 position) {
    Send(ScreenTouchType::TouchEnd, position);
    // A gesture released over the UI sends only the plain TouchEnd, so a listener that must let go
    // at the end needs that one.
    if (isWithOutUI && !CheckTouchUI(position)) Send(ScreenTouchType::TouchEndWithOutUI, position);
}

void TouchScreen::Send(ScreenTouchType type, engine::Vector2 position) const {
    GetArchitecture()->SendEvent(TouchEvent{type, {position.x, position.y, 0.0f}});
}

}  // namespace ringmerge
