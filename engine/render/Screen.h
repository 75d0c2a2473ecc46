// The screen the game sees: the resolution it draws at, the safe area inside it and whether it fills the display, and
// the display the host shows the picture on. The host sets the display's size and safe area; the game may lower the
// resolution, and the host then draws at the lower pixel count and stretches the picture over the whole display, with
// input positions mapped through the same scale. They default to a portrait phone screen that is safe throughout.
#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Screen {
public:
    // The resolution, in pixels.
    static int Width() { return width; }
    static int Height() { return height; }
    // The display's size in pixels (a window's drawable, a canvas's box at the device's pixel ratio).
    static int DisplayWidth() { return displayWidth; }
    static int DisplayHeight() { return displayHeight; }
    // The host's display size. The resolution follows at the scale the game chose (the display's own until it
    // lowers it), and the new size is safe throughout until the host says otherwise.
    static void SetSize(int w, int h) {
        displayWidth = w;
        displayHeight = h;
        width = Scaled(w, scaleX);
        height = Scaled(h, scaleY);
        displaySafeArea = {0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)};
    }
    // The part of the screen clear of cut-outs and rounded corners, in the resolution's pixels from the bottom left.
    static Rect SafeArea() {
        return {displaySafeArea.x * scaleX, displaySafeArea.y * scaleY, displaySafeArea.width * scaleX,
                displaySafeArea.height * scaleY};
    }
    // The safe area in the display's pixels from the bottom left, as the host reads it.
    static void SetSafeArea(Rect area) { displaySafeArea = area; }
    // A point on the display (pixels from the bottom left) as a point of the resolution.
    static Vector2 FromDisplay(Vector2 point) { return {point.x * scaleX, point.y * scaleY}; }
    static bool FullScreen() { return fullScreen; }
    // Seconds of inactivity before the display dims, or one of the two special values.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    static int SleepTimeout() { return sleepTimeout; }
    static void SetSleepTimeout(int value) { sleepTimeout = value; }
    // Draws at w x h from now on, stretched over the whole display; later display sizes keep this scale.
    static void SetResolution(int w, int h, bool full) {
        scaleX = static_cast<float>(w) / static_cast<float>(displayWidth);
        scaleY = static_cast<float>(h) / static_cast<float>(displayHeight);
        width = w;
        height = h;
        fullScreen = full;
    }

private:
    static int Scaled(int size, float scale) {
        return scale == 1.0f ? size : static_cast<int>(static_cast<float>(size) * scale + 0.5f);
    }

    static inline int width = 750;
    static inline int height = 1334;
    static inline int displayWidth = 750;
    static inline int displayHeight = 1334;
    static inline float scaleX = 1.0f;
    static inline float scaleY = 1.0f;
    static inline Rect displaySafeArea{0.0f, 0.0f, 750.0f, 1334.0f};
    static inline bool fullScreen = true;
    static inline int sleepTimeout = SystemSetting;
};

}  // namespace engine
