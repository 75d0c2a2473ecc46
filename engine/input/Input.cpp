// The input frame step: queued host events become the frame's state, one change per finger, button or key a frame;
// the left mouse button drives its finger.
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

// The mouse's finger goes straight to QueueFinger instead, so that it does not count as a touch
// device.
void Input::QueueTouch(int fingerId, TouchEvent event, Vector2 position) {
    queuedPointer = PointerDevice::Touch;
    QueueFinger(fingerId, event, position);
}

// Moves that follow a move of the same finger join it: a frame shows where the finger is, not every step it took.
void Input::QueueFinger(int fingerId, TouchEvent event, Vector2 position) {
    if (event == TouchEvent::Move) {
        // Searches from the back for this finger's latest event, past those of other fingers.
        // Down, Move a, Move b is queued as Down, Move b: a Down or Up is never overwritten.
        const auto last = std::find_if(queuedTouches.rbegin(), queuedTouches.rend(),
                                       [&](const QueuedTouch& queued) { return queued.fingerId == fingerId; });
        if (last != queuedTouches.rend() && last->event == TouchEvent::Move) {
            last->position = position;
            return;
        }
    }
    queuedTouches.push_back({fingerId, event, position});
}

void Input::QueueMouseButton(MouseButton button, bool down) {
    queuedPointer = PointerDevice::Mouse;
    queuedMouse.push_back({static_cast<uint16_t>(Index(button)), down});
    // Right and middle buttons drive no finger, and a press or release that repeats the finger's
    // state adds no event.
    if (button != MouseButton::Left || down == mouseFingerDown) return;
    mouseFingerDown = down;
    QueueFinger(MouseFinger, down ? TouchEvent::Down : TouchEvent::Up, queuedMousePosition);
}

void Input::QueueMousePosition(Vector2 position) {
    // Compared before the new position is stored. A mouse moving without its left button held
    // makes no finger event, and hovering leaves the pointer device as it was.
    if (mouseFingerDown && position != queuedMousePosition) QueueFinger(MouseFinger, TouchEvent::Move, position);
    queuedMousePosition = position;
}

void Input::QueueScroll(Vector2 delta) {
    queuedPointer = PointerDevice::Mouse;
    // Adds up, so several wheel events between two frames count in full.
    queuedScroll += delta;
}

void Input::QueueKey(KeyCode key, bool down) {
    queuedKeys.push_back({static_cast<uint16_t>(Index(key)), down});
}

void Input::LinkToCurrentScene() {
    // The step works on queued events, not on elapsed time, so the phase's argument is unused.
    hook.LinkToCurrentScene(FramePhase::Input, [](float) { BeginFrame(); });
}

// Touches, buttons and keys may leave events queued for later frames, while the mouse position is
// always the newest. Scroll is zeroed after it is taken; the pointer device stays until another
// one is used.
void Input::BeginFrame() {
    StepTouches();
    StepButtons(queuedMouse, mouseHeld, mouseDown, mouseUp);
    StepButtons(queuedKeys, keysHeld, keysDown, keysUp);
    mousePosition = queuedMousePosition;
    scrollDelta = queuedScroll;
    queuedScroll = {};
    lastPointer = queuedPointer;
}

// Queued events go too. If a button is still held, its later release matches the cleared state and
// changes nothing.
void Input::Reset() {
    touches.clear();
    queuedTouches.clear();
    queuedMouse.clear();
    queuedKeys.clear();
    mouseHeld.reset();
    mouseDown.reset();
    mouseUp.reset();
    keysHeld.reset();
    keysDown.reset();
    keysUp.reset();
    mousePosition = queuedMousePosition = scrollDelta = queuedScroll = {};
    mouseFingerDown = false;
    lastPointer = queuedPointer = PointerDevice::None;
}

// One change per finger each frame keeps short taps visible. Down, Move and Up queued together
// show as Began, Moved and Ended in three successive frames, and the touch is gone in the fourth.
void Input::StepTouches() {
    std::erase_if(touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    changedFingers.clear();
    size_t kept = 0;
    for (const QueuedTouch& event : queuedTouches) {
        if (std::find(changedFingers.begin(), changedFingers.end(), event.fingerId) != changedFingers.end()) {
            // Deferred events are packed to the front in their order; kept never passes the event
            // being read, so none is overwritten unread.
            queuedTouches[kept++] = event;  // this finger already changed this frame
            continue;
        }
        const auto touch =
            std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == event.fingerId; });
        if (event.event == TouchEvent::Down) {
            // A Down for a finger already present adds no second touch, and other events for an
            // unknown finger are dropped. Both still use up the finger's change for this frame.
            if (touch == touches.end()) touches.push_back({event.fingerId, event.position, {}, TouchPhase::Began});
        } else if (touch != touches.end()) {
            // The delta needs the old position, so it is taken before the position is replaced.
            touch->deltaPosition = event.position - touch->position;
            touch->position = event.position;
            touch->phase = event.event == TouchEvent::Move ? TouchPhase::Moved
                           : event.event == TouchEvent::Up ? TouchPhase::Ended
                                                           : TouchPhase::Canceled;
        }
        changedFingers.push_back(event.fingerId);
    }
    queuedTouches.resize(kept);
}

void Input::StepButtons(std::vector<QueuedButton>& queue, std::bitset<kKeys>& held, std::bitset<kKeys>& down,
                        std::bitset<kKeys>& up) {
    down.reset();
    up.reset();
    size_t kept = 0;
    for (const QueuedButton& event : queue) {
        // Tested before the held state: in press, release, press within one frame, the second
        // press must wait behind the release, not be dropped as already held.
        if (down[event.index] || up[event.index]) {
            queue[kept++] = event;  // this button already changed this frame
            continue;
        }
        // An event that agrees with the held state is dropped without using the button's change
        // for this frame.
        if (event.down == held[event.index]) continue;
        held[event.index] = event.down;
        (event.down ? down : up)[event.index] = true;
    }
    queue.resize(kept);
}

}  // namespace engine
