// SDL2 window, context and event translation.
#include "engine/gfx/WindowHost.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/gfx/ReadPixels.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// The constructor brings up SDL, the window and the context in that order, undoing the earlier
// steps when a later one fails, and the destructor takes them down in reverse. PumpEvents is meant
// to run regularly: it drains SDL's queue, scales mouse positions from window points to drawable
// pixels and queues the results in Input. The drawable size stored at start and on each size
// change serves that scaling, the Screen size and ReadPixels alike. Failures in the constructor
// surface as exceptions carrying SDL's error text.
std::runtime_error SdlError(const std::string& what) {
    return std::runtime_error("window: " + what + ": " + SDL_GetError());
}

// SDL's arrow keycodes are scancodes with a high bit set and do not match KeyCode, so they are
// mapped by hand. Printable and control keys are ASCII in both and pass through the default case.
KeyCode KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        default:
            // The mask keeps the value within 0 to 511, the range of Input's key sets; 'a' (97)
            // stays 97.
            return static_cast<KeyCode>(key & 0x1FF);
    }
}

}  // namespace

bool WindowHost::DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as missing, and the test spares starting SDL when
    // neither is usable.
    if ((!x || !*x) && (!wayland || !*wayland)) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // SDL counts subsystem starts, so this undoes just the probe's own and leaves a video system
    // already in use running.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

WindowHost::WindowHost(const std::string& title, int w, int h) {
    // "0" asks X11 window managers not to switch off their compositor for this window. Hints are
    // set before SDL_Init so that the video driver sees them when it starts.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw SdlError("SDL cannot start its video");
    // The context attributes have to be set before the window is created, since SDL picks the
    // window's pixel format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // High DPI lets the drawable have more pixels than the window has points, which is why
    // PumpEvents scales the mouse.
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        // A throwing constructor never reaches the destructor, so each failure path releases what
        // was already made.
        SDL_Quit();
        throw SdlError("no window of " + std::to_string(w) + " x " + std::to_string(h));
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        SDL_DestroyWindow(window);
        SDL_Quit();
        throw SdlError("no OpenGL ES 3 context");
    }
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(1);
    TakeDrawableSize();
}

WindowHost::~WindowHost() {
    // The context goes first because it was created for this window.
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

void WindowHost::TakeDrawableSize() {
    // Pixels, not window points: on a high DPI display the two differ.
    SDL_GL_GetDrawableSize(window, &width, &height);
    Screen::SetSize(width, height);
}

bool WindowHost::PumpEvents() {
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    // Window points to drawable pixels, y from the bottom as the input wants it.
    const auto toScreen = [&](int x, int y) {
        // A window of 800 x 600 points with a 1600 x 1200 drawable scales by 2, so the point (100,
        // 100) becomes (200, 1000). A window size of 0 falls back to a scale of 1 instead of
        // dividing by it.
        const float sx = windowWidth > 0 ? static_cast<float>(width) / static_cast<float>(windowWidth) : 1.0f;
        const float sy = windowHeight > 0 ? static_cast<float>(height) / static_cast<float>(windowHeight) : 1.0f;
        return Vector2{static_cast<float>(x) * sx, static_cast<float>(height) - static_cast<float>(y) * sy};
    };
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                // The loop carries on, so events queued behind the quit request still reach the
                // input.
                open = false;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) TakeDrawableSize();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const bool down = event.type == SDL_MOUSEBUTTONDOWN;
                const Vector2 at = toScreen(event.button.x, event.button.y);
                Input::QueueMousePosition(at);
                const MouseButton button = event.button.button == SDL_BUTTON_RIGHT    ? MouseButton::Right
                                           : event.button.button == SDL_BUTTON_MIDDLE ? MouseButton::Middle
                                                                                      : MouseButton::Left;
                Input::QueueMouseButton(button, down);
                // Only the left button acts as the finger; the others change the mouse state
                // alone.
                if (button == MouseButton::Left) {
                    Input::QueueTouch(0, down ? Input::TouchEvent::Down : Input::TouchEvent::Up, at);
                    mouseDown = down;
                }
                break;
            }
            case SDL_MOUSEMOTION: {
                const Vector2 at = toScreen(event.motion.x, event.motion.y);
                Input::QueueMousePosition(at);
                // Motion without the left button held is hovering and must not reach the touches.
                if (mouseDown) Input::QueueTouch(0, Input::TouchEvent::Move, at);
                break;
            }
            case SDL_MOUSEWHEEL:
                Input::QueueScroll({static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)});
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeated presses are dropped; a held key is one press until its release.
                if (!event.key.repeat) Input::QueueKey(KeyOf(event.key.keysym.sym), event.type == SDL_KEYDOWN);
                break;
            default:
                break;
        }
    }
    return open;
}

void WindowHost::Present() {
    SDL_GL_SwapWindow(window);
}

RgbaImage WindowHost::ReadPixels() const {
    return ReadBoundFramebuffer(width, height);
}

}  // namespace engine
