// The GPU renderer on OpenGL ES 3.0 (the API phones, WebGL 2 and desktop Mesa share): one frame of a scene is every
// live camera that draws into a render texture, then every other live camera in depth order (its viewport, clear
// flags and culling mask; the world's meshes, bands and particles), then the canvases and overlays, which may show
// the render textures. It reads the scene and never changes it. It needs a current context, and draws the screen into
// whatever framebuffer is bound, of the screen's size.
#pragma once

#include "engine/gfx/DrawList.h"
#include "engine/gfx/MeshPass.h"
#include "engine/gfx/RenderTargets.h"
#include "engine/gfx/UiPass.h"
#include "engine/render/Drawn.h"

namespace engine {

class Camera;
class Scene;

class Renderer {
public:
    // The colour a camera that clears to its skybox fills its viewport with.
    static constexpr Color kSky{0.55f, 0.78f, 0.95f, 1.0f};

    struct FrameStats {
        int drawCalls = 0;
        int parts = 0;
        int targets = 0;  // render textures drawn into
    };

    Renderer() = default;
    void Render(const Scene& scene);
    const FrameStats& LastFrame() const { return stats; }

private:
    void DrawCamera(const Camera& camera);

    Drawn::Scope drawn;
    DrawList list;
    MeshPass meshes;
    RenderTargets targets;
    UiPass ui;
    FrameStats stats;
};

}  // namespace engine
