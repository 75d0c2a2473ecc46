// The screen size in pixels; the host sets it, and it defaults to a portrait phone screen.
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

private:
    static inline int width = 750;
    static inline int height = 1334;
};

}  // namespace engine
