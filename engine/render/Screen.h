// The screen size in pixels and whether it fills the display; the host sets it, and it defaults to a portrait phone
// screen. The game may switch it to a lower resolution.
#pragma once

namespace engine {

class Screen {
public:
    static int Width() { return width; }
    static int Height() { return height; }
    static void SetSize(int w, int h) {
        width = w;
        height = h;
    }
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
    static inline bool fullScreen = true;
    static inline int sleepTimeout = SystemSetting;
};

}  // namespace engine
