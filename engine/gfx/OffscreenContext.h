// A GPU context with no display: EGL on Mesa's surfaceless platform, an OpenGL ES 3 context made current without a
// surface, and a framebuffer of a given size (colour and depth) to draw into and read back; a frame drawn at a lower
// resolution is stretched over it. For tests, benchmarks and screenshots on machines without a screen.
#pragma once

#include <memory>

#include "engine/gfx/Framebuffer.h"
#include "engine/gfx/ScaledFrame.h"
#include "engine/render/PngFile.h"

namespace engine {

class OffscreenContext {
public:
    // Throws std::runtime_error saying what is missing when no EGL device or GLES 3 context can be had.
    OffscreenContext(int width, int height);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Makes the framebuffer this size (and binds it).
    void Resize(int width, int height);
    void Bind() const;
    int Width() const { return target.Width(); }
    int Height() const { return target.Height(); }
    // Binds what the renderer draws the next frame into: the framebuffer, or one of the screen's lower resolution.
    void BeginFrame();
    // The framebuffer's pixels, the top row first (a frame begun at a lower resolution stretched over it first).
    RgbaImage ReadPixels();

    // Whether an EGL device exists at all, for tests that skip without one.
    static bool Available();

private:
    struct Egl;
    std::unique_ptr<Egl> egl;
    Framebuffer target;
    ScaledFrame frame;
};

}  // namespace engine
