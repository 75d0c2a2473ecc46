// The game's host in a browser page: a WebGL 2 context on a canvas that fills its box at the device's pixel ratio and
// follows resizes into the display's size and its safe area (from the page's insets); the page's touches (each one a
// finger, so two pinch), its mouse and Escape into the input; and the save committed whenever the page is hidden or
// left. The canvas's drawing buffer has the screen's resolution, which the browser stretches over the canvas's box:
// a lowered resolution keeps the whole picture, and input positions map through the same scale. The page's animation
// frames drive the frames; presenting is the browser's, at the end of each one.
#pragma once

#include <string>

#include "engine/math/Vector2.h"

namespace engine {

class WebHost {
public:
    struct Settings {
        // A CSS selector of the canvas.
        std::string canvas = "#game";
        // A canvas of this many CSS pixels at pixel ratio 1 (screenshots of a known size); 0 fills the canvas's box at
        // the device's ratio.
        int fixedWidth = 0;
        int fixedHeight = 0;
    };

    // Throws std::runtime_error saying so in plain words when the browser gives no WebGL 2 context.
    explicit WebHost(Settings settings);
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // Gives the canvas's drawing buffer the screen's resolution when the game changed it; before each drawn frame.
    void BeginFrame();

private:
    struct Events;  // the page's event callbacks

    // The display's size from the canvas's box and the pixel ratio, with its safe area, into the screen.
    void TakeCanvasSize();
    // Where a point of the canvas's box (CSS pixels from its top left) lies on the screen (the resolution's pixels,
    // y up).
    Vector2 ToScreen(double cssX, double cssY) const;

    Settings settings;
    int context = 0;
    int bufferWidth = 0;  // the canvas's drawing buffer
    int bufferHeight = 0;
    double cssWidth = 1.0;
    double cssHeight = 1.0;
};

}  // namespace engine
