// The browser host: emscripten's WebGL 2 context and its page events turned into the engine's input and screen size.
#include "engine/gfx/WebHost.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/services/Haptics.h"

extern "C" {
// Fills out with the page's insets in CSS pixels, in the order top, right, bottom, left, so the
// caller must provide room for four doubles.
void webhost_safe_insets(const char* selector, double* out);
void webhost_vibrate(int preset);
}

namespace engine {
namespace {

// A hidden page may be closed or frozen without another frame: what the frames wrote is committed now.
void CommitSave() {
    if (Prefs::IsOpen()) Prefs::Store().Commit();
}

// The preset crosses to the page's function as a plain number, so both sides depend on the enum's
// numbering.
void Vibrate(HapticPreset preset) {
    webhost_vibrate(static_cast<int>(preset));
}

}  // namespace

// The user pointer is the host given at registration; being nested, the callbacks may call its
// private ToScreen and TakeCanvasSize. Input is only queued here and becomes state in
// Input::BeginFrame. Returning EM_TRUE stops the browser's default action, EM_FALSE leaves it
// alone.
struct WebHost::Events {
    static WebHost& HostOf(void* user) { return *static_cast<WebHost*>(user); }

    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* user) {
        const WebHost& host = HostOf(user);
        const Input::TouchEvent phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? Input::TouchEvent::Down
                                        : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Input::TouchEvent::Move
                                        : type == EMSCRIPTEN_EVENT_TOUCHEND  ? Input::TouchEvent::Up
                                                                             : Input::TouchEvent::Cancel;
        for (int i = 0; i < event->numTouches; ++i) {
            const EmscriptenTouchPoint& touch = event->touches[i];
            // A touch event also lists fingers that did not change. Without this test a resting
            // finger would get the phase of another one, such as its Up.
            if (!touch.isChanged) continue;
            Input::QueueTouch(static_cast<int>(touch.identifier), phase,
                              host.ToScreen(static_cast<double>(touch.targetX), static_cast<double>(touch.targetY)));
        }
        // Handled here: the page neither scrolls nor zooms, nor sends the mouse events it would copy from touches.
        return EM_TRUE;
    }

    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* user) {
        const WebHost& host = HostOf(user);
        // A release may come from outside the canvas (its coordinates are the page's then): it lets go where the
        // mouse last was on the canvas.
        if (type != EMSCRIPTEN_EVENT_MOUSEUP)
            Input::QueueMousePosition(
                host.ToScreen(static_cast<double>(event->targetX), static_cast<double>(event->targetY)));
        if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_TRUE;
        // The DOM numbers the middle button 1 and the right one 2. A press has queued its position
        // above, before the button, because the finger the left button drives goes down at the
        // last queued position.
        const MouseButton button = event->button == 2   ? MouseButton::Right
                                   : event->button == 1 ? MouseButton::Middle
                                                        : MouseButton::Left;
        Input::QueueMouseButton(button, type == EMSCRIPTEN_EVENT_MOUSEDOWN);
        return EM_TRUE;
    }

    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void*) {
        // Only Escape is taken, and once per press however long it is held; every other key stays
        // with the page.
        if (event->repeat || std::string_view(event->key) != "Escape") return EM_FALSE;
        Input::QueueKey(KeyCode::Escape, type == EMSCRIPTEN_EVENT_KEYDOWN);
        return EM_TRUE;
    }

    static EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* user) {
        HostOf(user).TakeCanvasSize();
        return EM_FALSE;
    }

    static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
        if (event->hidden) CommitSave();
        return EM_FALSE;
    }

    static const char* OnUnload(int, const void*, void*) {
        CommitSave();
        // A null return lets the page close without asking the player to confirm.
        return nullptr;
    }
};

WebHost::WebHost(Settings given) : settings(std::move(given)) {
    EmscriptenWebGLContextAttributes attributes;
    // Writes defaults over the whole struct, so it has to come before the choices below.
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_FALSE;  // as the native hosts draw
    attributes.premultipliedAlpha = EM_FALSE;
    const char* canvas = settings.canvas.c_str();
    context = emscripten_webgl_create_context(canvas, &attributes);
    // Thrown before any callback is registered, so no event can reach a host whose constructor
    // failed.
    if (context <= 0)
        throw std::runtime_error(
            "this browser cannot draw the game: it gives no WebGL 2 context (try a current "
            "Chrome, Firefox or Safari, with hardware acceleration on)");
    emscripten_webgl_make_context_current(context);
    TakeCanvasSize();
    // From here the callbacks hold this host's address, so it must stay in place until the
    // destructor removes them.
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, Events::OnResize);
    emscripten_set_touchstart_callback(canvas, this, EM_FALSE, Events::OnTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_FALSE, Events::OnTouch);
    emscripten_set_touchend_callback(canvas, this, EM_FALSE, Events::OnTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_FALSE, Events::OnTouch);
    emscripten_set_mousedown_callback(canvas, this, EM_FALSE, Events::OnMouse);
    emscripten_set_mousemove_callback(canvas, this, EM_FALSE, Events::OnMouse);
    // A button let go outside the canvas still ends the finger.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, Events::OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, Events::OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, Events::OnKey);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, Events::OnVisibility);
    emscripten_set_beforeunload_callback(this, Events::OnUnload);
    Haptics::SetMotor(Vibrate);
}

WebHost::~WebHost() {
    // The motor and the listeners go before the context, so no resize or input event arrives at a
    // host that is being taken down.
    Haptics::SetMotor(nullptr);
    emscripten_html5_remove_all_event_listeners();
    emscripten_webgl_destroy_context(context);
}

// Box size times pixel ratio, rounded, gives the screen size: a box of 800 x 600 CSS pixels at
// ratio 1.5 becomes 1200 x 900. With both fixed sizes set, the box is forced to that size and the
// ratio stays 1.
void WebHost::TakeCanvasSize() {
    const char* canvas = settings.canvas.c_str();
    double ratio = 1.0;
    if (settings.fixedWidth > 0 && settings.fixedHeight > 0) {
        cssWidth = settings.fixedWidth;
        cssHeight = settings.fixedHeight;
        emscripten_set_element_css_size(canvas, cssWidth, cssHeight);
    } else {
        emscripten_get_element_css_size(canvas, &cssWidth, &cssHeight);
        ratio = emscripten_get_device_pixel_ratio();
    }
    // A collapsed or hidden canvas can measure 0; at least 1 keeps the divisions here and in
    // ToScreen defined.
    cssWidth = std::max(cssWidth, 1.0);
    cssHeight = std::max(cssHeight, 1.0);
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    Screen::SetSize(width, height);
    BeginFrame();
    if (settings.fixedWidth > 0 && settings.fixedHeight > 0) return;
    double room[4] = {};  // top, right, bottom, left
    webhost_safe_insets(canvas, room);
    // Insets are scaled from CSS to screen pixels, and the rectangle starts at the lower left, so
    // the bottom inset becomes its y. With a 390 x 844 box at ratio 3, a top inset of 47 and a
    // bottom one of 34 give y = 102 and height 2532 - 243 = 2289.
    const double x = width / cssWidth, y = height / cssHeight;
    Screen::SetSafeArea({static_cast<float>(room[3] * x), static_cast<float>(room[2] * y),
                         static_cast<float>(width - (room[1] + room[3]) * x),
                         static_cast<float>(height - (room[0] + room[2]) * y)});
}

void WebHost::BeginFrame() {
    // Setting a canvas's size clears its drawing buffer even when the size is the same, so an
    // unchanged size must not reach the call below.
    if (Screen::Width() == bufferWidth && Screen::Height() == bufferHeight) return;
    bufferWidth = Screen::Width();
    bufferHeight = Screen::Height();
    emscripten_set_canvas_element_size(settings.canvas.c_str(), bufferWidth, bufferHeight);
}

// Divides by the box and multiplies by the current screen size, flipping y. In a 400 x 300 box
// with an 800 x 600 screen, the point (100, 75) becomes (200, 450).
Vector2 WebHost::ToScreen(double cssX, double cssY) const {
    const double width = Screen::Width(), height = Screen::Height();
    return {static_cast<float>(cssX * width / cssWidth), static_cast<float>(height - cssY * height / cssHeight)};
}

}  // namespace engine
