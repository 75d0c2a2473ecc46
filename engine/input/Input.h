// The frame's pointer and keyboard state: touches with their phases, mouse buttons, position and wheel, and keys,
// each with what changed this frame, and which pointer the player used last. The host queues what it receives at any
// time, touches and mouse alike; the left button also moves one finger of its own (`MouseFinger`), so that what
// follows fingers follows the mouse too. The input frame hook turns the queue into the state every frame sees, once
// per frame, before anything else runs.
#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/FrameHookLink.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{};
    Vector2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
};

enum class MouseButton { Left, Right, Middle };

// The pointer the player acted with last: touches (a phone, a touch screen) or the mouse; none before the first.
enum class PointerDevice { None, Touch, Mouse };

// Keys by the codes hosts commonly send: control keys and printable ones by their ASCII code (letters lower case).
enum class KeyCode : uint16_t {
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1 = 49,
    Alpha2 = 50,
    Alpha3 = 51,
    Alpha4 = 52,
    Alpha5 = 53,
    Alpha6 = 54,
    Alpha7 = 55,
    Alpha8 = 56,
    Alpha9 = 57,
    A = 97,
    B = 98,
    C = 99,
    D = 100,
    E = 101,
    F = 102,
    G = 103,
    H = 104,
    I = 105,
    J = 106,
    K = 107,
    L = 108,
    M = 109,
    N = 110,
    O = 111,
    P = 112,
    Q = 113,
    R = 114,
    S = 115,
    T = 116,
    U = 117,
    V = 118,
    W = 119,
    X = 120,
    Y = 121,
    Z = 122,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
};

class Input {
public:
    // Touches of this frame, in the order their fingers went down.
    static int TouchCount() { return static_cast<int>(touches.size()); }
    static const Touch& GetTouch(int index) { return touches[static_cast<size_t>(index)]; }

    static bool GetMouseButton(MouseButton button) { return mouseHeld[Index(button)]; }
    static bool GetMouseButtonDown(MouseButton button) { return mouseDown[Index(button)]; }
    static bool GetMouseButtonUp(MouseButton button) { return mouseUp[Index(button)]; }
    static Vector2 MousePosition() { return mousePosition; }
    static Vector2 MouseScrollDelta() { return scrollDelta; }

    static bool GetKey(KeyCode key) { return keysHeld[Index(key)]; }
    static bool GetKeyDown(KeyCode key) { return keysDown[Index(key)]; }
    static bool GetKeyUp(KeyCode key) { return keysUp[Index(key)]; }

    // A touch or a mouse button or wheel seen up to this frame; the frame's hooks read it.
    static PointerDevice LastPointer() { return lastPointer; }

    // The finger the left mouse button moves: down at the press, along while held, up at the release.
    static constexpr int MouseFinger = -1;

    // What the host received. A finger's events wait for the frame after the one that showed its last change, so
    // a touch that goes down and up before a frame still shows Began and then Ended.
    enum class TouchEvent { Down, Move, Up, Cancel };
    static void QueueTouch(int fingerId, TouchEvent event, Vector2 position);
    static void QueueMouseButton(MouseButton button, bool down);
    static void QueueMousePosition(Vector2 position);
    static void QueueScroll(Vector2 delta);
    static void QueueKey(KeyCode key, bool down);

    // Runs the frame step in the input phase of every frame of the current scene.
    static void LinkToCurrentScene();
    // Makes this frame's state from the queue.
    static void BeginFrame();
    // Forgets all state and everything queued.
    static void Reset();

private:
    struct QueuedTouch {
        int fingerId;
        TouchEvent event;
        Vector2 position;
    };
    struct QueuedButton {
        uint16_t index;
        bool down;
    };
    // Mouse buttons and keys share one bit-set size and one step.
    static constexpr size_t kKeys = 512;

    static size_t Index(MouseButton button) { return static_cast<size_t>(button); }
    static size_t Index(KeyCode key) { return static_cast<size_t>(key) % kKeys; }
    static void QueueFinger(int fingerId, TouchEvent event, Vector2 position);
    static void StepTouches();
    static void StepButtons(std::vector<QueuedButton>& queue, std::bitset<kKeys>& held, std::bitset<kKeys>& down,
                            std::bitset<kKeys>& up);

    static inline std::vector<Touch> touches;
    static inline std::vector<QueuedTouch> queuedTouches;
    static inline std::vector<QueuedButton> queuedMouse;
    static inline std::vector<QueuedButton> queuedKeys;
    static inline std::vector<int> changedFingers;
    static inline std::bitset<kKeys> mouseHeld, mouseDown, mouseUp;
    static inline std::bitset<kKeys> keysHeld, keysDown, keysUp;
    static inline Vector2 mousePosition{}, queuedMousePosition{};
    static inline Vector2 scrollDelta{}, queuedScroll{};
    static inline bool mouseFingerDown = false;  // as queued
    static inline PointerDevice lastPointer = PointerDevice::None, queuedPointer = PointerDevice::None;
    static inline FrameHookLink hook;
};

}  // namespace engine
