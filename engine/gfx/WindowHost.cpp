// SDL2 window, context and event translation.
#include "engine/gfx/WindowHost.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "engine/gfx/ReadPixels.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// Puts what failed before SDL's own reason, as in "window: no OpenGL ES 3 context: ...".
std::runtime_error SdlError(const std::string& what) {
    return std::runtime_error("window: " + what + ": " + SDL_GetError());
}

KeyCode KeyOf(SDL_Keycode key) {
    switch (key) {
        // SDL builds the arrows' keycodes from scancodes with a high bit set, so the mask below
        // would keep just the scancode: up, 0x40000052, would become 82. Keys with character codes
        // pass the mask unchanged, as Escape does with 27.
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        default:
            return static_cast<KeyCode>(key & 0x1FF);
    }
}

}  // namespace

// An empty variable counts as unset, and without either one SDL is not started at all. SDL counts
// the starts of a subsystem, so the quit here undoes just this probe's own start and leaves an
// open window's video running.
bool WindowHost::DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x || !*x) && (!wayland || !*wayland)) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

// The order matters: the hints come before SDL starts its video, and the GL attributes before the
// window is created, since SDL reads them at that point. The context needs the window, and the
// drawable's size needs both.
WindowHost::WindowHost(const std::string& title, int w, int h) {
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    // Fingers reach the input as fingers, not also as the mouse SDL would make of them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw SdlError("SDL cannot start its video");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        SDL_Quit();
        throw SdlError("no window of " + std::to_string(w) + " x " + std::to_string(h));
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        // A constructor that throws does not run its destructor, so what was opened so far is
        // closed here by hand.
        SDL_DestroyWindow(window);
        SDL_Quit();
        throw SdlError("no OpenGL ES 3 context");
    }
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(1);
    SDL_DisplayMode mode;
    // A failed display lookup gives a negative index, which becomes display 0. SDL reports an
    // unknown rate as 0; keeping the default of 60 then also keeps the division in Present
    // defined.
    if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window)), &mode) == 0 && mode.refresh_rate > 0)
        refreshRate = mode.refresh_rate;
    TakeDrawableSize();
}

WindowHost::~WindowHost() {
    // Reverse order of creation: the context belongs to the window, and both need SDL's video
    // still running.
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

void WindowHost::TakeDrawableSize() {
    // The drawable is measured in pixels, which on a high-density display are more than the
    // window's points; ToScreen bridges the two.
    SDL_GL_GetDrawableSize(window, &width, &height);
    Screen::SetSize(width, height);
}

// Scales window points to drawable pixels, flips y, then lets Screen map the display to the
// current resolution. In an 800 x 600 window with a 1600 x 1200 drawable, (100, 50) becomes (200,
// 1100) before that last step. A window size of 0 scales by 1 instead of dividing by zero.
Vector2 WindowHost::ToScreen(float x, float y) const {
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    const float sx = windowWidth > 0 ? static_cast<float>(width) / static_cast<float>(windowWidth) : 1.0f;
    const float sy = windowHeight > 0 ? static_cast<float>(height) / static_cast<float>(windowHeight) : 1.0f;
    return Screen::FromDisplay({x * sx, static_cast<float>(height) - y * sy});
}

bool WindowHost::PumpEvents() {
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                // The loop goes on after a quit, so events queued behind it, such as a focus loss
                // that commits the save, are still handled.
                open = false;
                break;
            case SDL_WINDOWEVENT:
                // SDL sends this event for size changes made by the program as well as by the
                // user.
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) TakeDrawableSize();
                // A window hidden or left may be closed without another frame: what the frames wrote is committed.
                if ((event.window.event == SDL_WINDOWEVENT_HIDDEN || event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                     event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) &&
                    Prefs::IsOpen())
                    Prefs::Store().Commit();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (event.button.which == SDL_TOUCH_MOUSEID) break;
                // The position goes in before the button, since a left press puts its finger down
                // at the last queued position.
                Input::QueueMousePosition(
                    ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
                const MouseButton button = event.button.button == SDL_BUTTON_RIGHT    ? MouseButton::Right
                                           : event.button.button == SDL_BUTTON_MIDDLE ? MouseButton::Middle
                                                                                      : MouseButton::Left;
                Input::QueueMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            case SDL_MOUSEMOTION:
                if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                Input::QueueMousePosition(
                    ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Fingers come in shares of the window's size.
                const Input::TouchEvent phase = event.type == SDL_FINGERDOWN     ? Input::TouchEvent::Down
                                                : event.type == SDL_FINGERMOTION ? Input::TouchEvent::Move
                                                                                 : Input::TouchEvent::Up;
                // A share of 0.5 in a window 800 points wide becomes 400, which ToScreen then
                // turns into pixels like a mouse position.
                Input::QueueTouch(static_cast<int>(event.tfinger.fingerId), phase,
                                  ToScreen(event.tfinger.x * static_cast<float>(windowWidth),
                                           event.tfinger.y * static_cast<float>(windowHeight)));
                break;
            }
            case SDL_MOUSEWHEEL:
                Input::QueueScroll({static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)});
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // A held key sends further KEYDOWN events marked as repeats; just the real press
                // and release are queued.
                if (!event.key.repeat) Input::QueueKey(KeyOf(event.key.keysym.sym), event.type == SDL_KEYDOWN);
                break;
            default:
                break;
        }
    }
    return open;
}

void WindowHost::BeginFrame() {
    // Uses the size last taken from the drawable, so a resize pumped before this call already
    // counts for the coming frame.
    frame.Begin(0, width, height);
}

// With vsync the swap itself waits for the display, and the wait below is over before it starts.
void WindowHost::Present() {
    frame.End();
    SDL_GL_SwapWindow(window);
    const auto now = std::chrono::steady_clock::now();
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / refreshRate));
    if (now < nextFrame) std::this_thread::sleep_until(nextFrame);
    // The next deadline is one period after this one, but never earlier than now. With a 16 ms
    // period and a deadline of 112, a swap done at 105 waits and sets 128; one done at 120 also
    // sets 128, keeping the rhythm. One done at 150 sets 150, so a long stall is not made up by a
    // burst of frames.
    nextFrame = std::max(nextFrame, now - period) + period;
}

RgbaImage WindowHost::ReadPixels() {
    // The frame is ended before reading, as in Present, so the picture is read at the drawable's
    // size.
    frame.End();
    return ReadBoundFramebuffer(width, height);
}

}  // namespace engine
