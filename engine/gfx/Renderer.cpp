// The frame: the cameras that draw into render textures, then the screen's cameras, then canvases.
#include "engine/gfx/Renderer.h"

#include <GLES3/gl3.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine {

// Draws one frame in a fixed order: cameras with a render texture, the screen cleared to black,
// the cameras without one, then the UI over them. Gather fills the list that the later steps read,
// and the draw calls of cameras and UI add up in the stats.
void Renderer::Render(const Scene& scene) {
    list.Gather(scene);
    stats = {0, static_cast<int>(list.PartCount()), 0};
    // Render textures first, so that the canvases below can show what they hold; then back to whatever
    // framebuffer the host bound for the screen.
    GLint screenFramebuffer = -1;
    for (const Camera* camera : list.Cameras()) {
        const RenderTexture* texture = camera->targetTexture.Get();
        if (!texture) continue;
        // The host's binding is read once, before the first Bind replaces it; -1 marks it unread,
        // since 0 is a valid framebuffer.
        if (screenFramebuffer < 0) glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screenFramebuffer);
        if (!targets.Bind(*texture)) continue;
        DrawCamera(*camera);
        ++stats.targets;
    }
    if (screenFramebuffer >= 0) glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screenFramebuffer));
    targets.Sweep();
    const int width = Screen::Width(), height = Screen::Height();
    glViewport(0, 0, width, height);
    // glClear obeys the scissor, so it goes off for the whole screen to be cleared, parts no
    // camera covers included.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const Camera* camera : list.Cameras())
        if (!camera->targetTexture) DrawCamera(*camera);
    // A camera leaves its own viewport set; the UI maps to the whole screen.
    glViewport(0, 0, width, height);
    stats.drawCalls += ui.Draw(list.Overlays(), targets);
}

void Renderer::DrawCamera(const Camera& camera) {
    const Rect pixels = camera.PixelRect();
    const auto x = static_cast<GLint>(std::lround(pixels.x)), y = static_cast<GLint>(std::lround(pixels.y));
    const auto w = static_cast<GLsizei>(std::lround(pixels.width)), h = static_cast<GLsizei>(std::lround(pixels.height));
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    // glClear ignores the viewport; the scissor keeps a camera's clear inside its own rectangle.
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    // With depth writes off, glClear would leave the depth buffer as it was.
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClear::Skybox:
        case CameraClear::SolidColor: {
            const Color c = camera.clearFlags == CameraClear::Skybox ? kSky : camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClear::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Nothing:
            break;
    }
    glDisable(GL_SCISSOR_TEST);
    stats.drawCalls += meshes.Draw(list, camera);
}

}  // namespace engine
