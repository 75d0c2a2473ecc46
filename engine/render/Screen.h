// The screen size in pixels, its safe area and whether it fills the display; the host sets them, and they default to a
// portrait phone screen that is safe throughout. The game may switch it to a lower resolution.
#pragma once

#include "engine/math/Rect.h"

namespace engine {

class Screen {
public:
    static int Width() { return width; }
    static int Height() { return height; }
    // A new size is safe throughout until the host says otherwise.
    static void SetSize(int w, int h) {
        width = w;
        height = h;
        safeArea = {0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)};
    }
    // The part of the screen clear of cut-outs and rounded corners, in pixels from the bottom left.
    static Rect SafeArea() { return safeArea; }
    static void SetSafeArea(Rect area) { safeArea = area; }
    static bool FullScreen() { return fullScreen; }
    // Seconds of inactivity before the display dims, or one of the two special values.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    static int SleepTimeout() { return sleepTimeout; }
    static void SetSleepTimeout(int value) { sleepTimeout = value; }
    static void SetResolution(int w, int h, bool full) {
        SetSize(w, h);
        fullScreen = full;
    }

private:
    static inline int width = 750;
    static inline int height = 1334;
    static inline Rect safeArea{0.0f, 0.0f, 750.0f, 1334.0f};
    static inline bool fullScreen = true;
    static inline int sleepTimeout = SystemSetting;
};

}  // namespace engine
