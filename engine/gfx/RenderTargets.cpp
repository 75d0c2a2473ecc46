// Framebuffers for render textures, kept by their texture.
#include "engine/gfx/RenderTargets.h"

#include <algorithm>

namespace engine {

RenderTargets::~RenderTargets() {
    for (Target& target : targets)
        Release(target);
}

void RenderTargets::Release(Target& target) {
    glDeleteFramebuffers(1, &target.framebuffer);
    glDeleteTextures(1, &target.colour);
    if (target.depthBuffer) glDeleteRenderbuffers(1, &target.depthBuffer);
    target.framebuffer = target.colour = target.depthBuffer = 0;
}

void RenderTargets::Make(Target& target, const RenderTexture& texture) {
    Release(target);
    target.width = texture.width;
    target.height = texture.height;
    target.depth = texture.depth > 0;
    glGenTextures(1, &target.colour);
    glBindTexture(GL_TEXTURE_2D, target.colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.width, target.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    const GLint filter = texture.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    const GLint wrap = texture.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colour, 0);
    if (target.depth) {
        glGenRenderbuffers(1, &target.depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, target.depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target.width, target.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depthBuffer);
    }
}

bool RenderTargets::Bind(const RenderTexture& texture) {
    if (texture.width <= 0 || texture.height <= 0) return false;
    auto found = std::find_if(targets.begin(), targets.end(), [&](const Target& t) {
        return t.raw == &texture && t.source.Get() == &texture;
    });
    if (found == targets.end()) {
        found = targets.emplace(targets.end());
        found->source = const_cast<RenderTexture*>(&texture);
        found->raw = &texture;
    }
    if (!found->framebuffer || found->width != texture.width || found->height != texture.height ||
        found->depth != (texture.depth > 0))
        Make(*found, texture);
    else
        glBindFramebuffer(GL_FRAMEBUFFER, found->framebuffer);
    return true;
}

GLuint RenderTargets::ColourOf(const RenderTexture* texture) const {
    if (!texture) return 0;
    for (const Target& target : targets)
        if (target.raw == texture && target.source.Get() == texture) return target.colour;
    return 0;
}

void RenderTargets::Sweep() {
    for (Target& target : targets)
        if (!target.source) Release(target);
    std::erase_if(targets, [](const Target& target) { return !target.source; });
}

}  // namespace engine
