// The GPU side of render textures: for each render texture a camera draws into, a framebuffer with a colour texture
// (RGBA, filtered and wrapped as the texture asks) and, when the texture asks for one, a depth buffer. Made the first
// time a camera draws into it, made again only when its size or format changes, freed once the render texture is
// gone; so a window that shows a model reuses one target for as long as it lives. The UI samples the colour texture.
#pragma once

#include <GLES3/gl3.h>

#include <vector>

#include "engine/gfx/Framebuffer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Object.h"

namespace engine {

class RenderTargets {
public:
    // Binds the framebuffer of `texture`, made or remade to its size and format first; false (nothing bound) for an
    // empty size.
    bool Bind(const RenderTexture& texture);
    // The colour texture a camera drew `texture` into, or 0 when none has.
    GLuint ColourOf(const RenderTexture* texture) const;
    // Frees the targets whose render texture is gone.
    void Sweep();
    size_t Count() const { return targets.size(); }

private:
    struct Target {
        Ref<RenderTexture> source;
        const RenderTexture* raw = nullptr;
        Framebuffer framebuffer;
    };

    std::vector<Target> targets;
};

}  // namespace engine
