// A desktop window for the game: SDL2 with an OpenGL ES 3 context, vsync, resizable. It hands the mouse (buttons,
// position, wheel) and a touch screen's fingers to the input, keys as key events, and a resize as the display's size;
// the canvas scaler and the safe-area adapter follow from there. A frame drawn at a lowered resolution is stretched
// over the whole window, and input positions are mapped through the same scale. Where the swap does not wait for the
// display (no vsync: a virtual display, some drivers) presenting waits out the rest of the display's frame, so the
// game runs at most at the refresh rate.
#pragma once

#include <chrono>
#include <string>

#include "engine/gfx/ScaledFrame.h"
#include "engine/math/Vector2.h"
#include "engine/render/PngFile.h"

struct SDL_Window;

namespace engine {

class WindowHost {
public:
    // Throws std::runtime_error with SDL's reason when no window or GLES 3 context can be opened.
    WindowHost(const std::string& title, int width, int height);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Takes the window's events into the input queue; false once the window was asked to close.
    bool PumpEvents();
    // Binds what the renderer draws the next frame into.
    void BeginFrame();
    void Present();
    // The last drawn frame, before it is presented.
    RgbaImage ReadPixels();
    // Frames a second the window runs at most: the display's refresh rate, 60 when it is not known.
    int RefreshRate() const { return refreshRate; }
    // Whether a display can be reached at all (DISPLAY or WAYLAND_DISPLAY set and a video driver starts).
    static bool DisplayAvailable();

private:
    void TakeDrawableSize();
    // A point of the window (its points from the top left) on the screen (the resolution's pixels, y up).
    Vector2 ToScreen(float x, float y) const;

    SDL_Window* window = nullptr;
    void* context = nullptr;
    int width = 0;
    int height = 0;
    int refreshRate = 60;
    ScaledFrame frame;
    std::chrono::steady_clock::time_point nextFrame{};
};

}  // namespace engine
