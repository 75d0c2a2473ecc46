// EGL surfaceless set-up and the framebuffer behind it.
#include "engine/gfx/OffscreenContext.h"

#include "engine/gfx/ReadPixels.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <stdexcept>

namespace engine {

// Holds the EGL side of a context that draws without a window, and routes drawing to a framebuffer
// of its own. The constructor opens the display, makes a context current and only then sizes the
// framebuffer, since GL calls need a current context. A frame runs from BeginFrame, through
// whatever draws, to ReadPixels, which finishes a scaled frame before reading.
struct OffscreenContext::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
};

namespace {

// The entry point belongs to an EGL extension, so it is looked up at run time; a null lookup gives
// EGL_NO_DISPLAY, which both callers test for.
EGLDisplay SurfacelessDisplay() {
    const auto getDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getDisplay) return EGL_NO_DISPLAY;
    return getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

}  // namespace

bool OffscreenContext::Available() {
    const EGLDisplay display = SurfacelessDisplay();
    if (display == EGL_NO_DISPLAY) return false;
    EGLint major = 0, minor = 0;
    return eglInitialize(display, &major, &minor) == EGL_TRUE;
}

OffscreenContext::OffscreenContext(int w, int h) : egl(std::make_unique<Egl>()) {
    egl->display = SurfacelessDisplay();
    EGLint major = 0, minor = 0;
    if (egl->display == EGL_NO_DISPLAY || eglInitialize(egl->display, &major, &minor) != EGL_TRUE)
        throw std::runtime_error(
            "offscreen drawing: no EGL device (install Mesa's EGL and GLES drivers: libegl-dev, libgles-dev, "
            "libgl1-mesa-dri)");
    // eglCreateContext makes a context for the API bound here, so this comes first.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    egl->context = eglCreateContext(egl->display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (egl->context == EGL_NO_CONTEXT ||
        eglMakeCurrent(egl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl->context) != EGL_TRUE)
        throw std::runtime_error("offscreen drawing: the EGL device gives no OpenGL ES 3 context");
    Resize(w, h);
}

OffscreenContext::~OffscreenContext() {
    eglMakeCurrent(egl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(egl->display, egl->context);
}

void OffscreenContext::Resize(int w, int h) {
    target.Allocate(w, h, "offscreen drawing");
}

void OffscreenContext::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, target.Id());
}

void OffscreenContext::BeginFrame() {
    frame.Begin(target.Id(), Width(), Height());
}

RgbaImage OffscreenContext::ReadPixels() {
    frame.End();
    // End does nothing for a frame drawn at full size, so the framebuffer to read is bound here in
    // any case.
    Bind();
    return ReadBoundFramebuffer(Width(), Height());
}

}  // namespace engine
