// A desktop window for the game: SDL2 with an OpenGL ES 3 context, vsync, resizable. It turns the mouse into one
// finger (press, drag, release reach the touch input as finger 0, and the mouse state too), keys into key events,
// and a resize into the screen size; the canvas scaler and the safe-area adapter follow from there.
#pragma once

#include <string>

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
    void Present();
    // The last drawn frame, before it is presented.
    RgbaImage ReadPixels() const;
    // Whether a display can be reached at all (DISPLAY or WAYLAND_DISPLAY set and a video driver starts).
    static bool DisplayAvailable();

private:
    void TakeDrawableSize();

    SDL_Window* window = nullptr;
    void* context = nullptr;
    int width = 0;
    int height = 0;
    bool mouseDown = false;
};

}  // namespace engine
