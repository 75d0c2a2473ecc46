// Framebuffers for render textures, kept by their texture.
#include "engine/gfx/RenderTargets.h"

#include <algorithm>

namespace engine {

// Keeps one framebuffer per render texture in a flat list searched by address. Bind finds or adds
// the entry and sizes it, ColourOf looks up without adding, and Sweep drops entries whose texture
// is gone. An entry matches only while its reference still yields that address, so a new texture
// at a reused address gets its own.
bool RenderTargets::Bind(const RenderTexture& texture) {
    if (texture.width <= 0 || texture.height <= 0) return false;
    auto found = std::find_if(targets.begin(), targets.end(), [&](const Target& t) {
        return t.raw == &texture && t.source.Get() == &texture;
    });
    if (found == targets.end()) {
        // Adding may move the list's storage, so `found` is taken anew from the result.
        found = targets.emplace(targets.end());
        found->source = const_cast<RenderTexture*>(&texture);
        found->raw = &texture;
    }
    const FramebufferFormat format{.sampled = true,
                                   .depth = texture.depth > 0,
                                   .pointFilter = texture.filterMode == FilterMode::Point,
                                   .repeat = texture.wrapMode == TextureWrapMode::Repeat};
    found->framebuffer.Allocate(texture.width, texture.height, "a render texture", format);
    return true;
}

GLuint RenderTargets::ColourOf(const RenderTexture* texture) const {
    if (!texture) return 0;
    for (const Target& target : targets)
        if (target.raw == texture && target.source.Get() == texture) return target.framebuffer.ColourTexture();
    return 0;
}

void RenderTargets::Sweep() {
    std::erase_if(targets, [](const Target& target) { return !target.source; });
}

}  // namespace engine
