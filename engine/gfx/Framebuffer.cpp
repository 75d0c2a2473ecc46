// Colour and depth storage for a framebuffer object.
#include "engine/gfx/Framebuffer.h"

#include <GLES3/gl3.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

// Owns the GL names of a framebuffer and its attachments. Allocate is the way in: it keeps the
// storage when size and format match, and otherwise releases it and builds anew. A non-zero
// `framebuffer` marks an object that holds storage; moves hand the names over and zero them in the
// source.
Framebuffer::~Framebuffer() {
    Release();
}

Framebuffer::Framebuffer(Framebuffer&& other) noexcept
    : framebuffer(std::exchange(other.framebuffer, 0)),
      colour(std::exchange(other.colour, 0)),
      depth(std::exchange(other.depth, 0)),
      width(other.width),
      height(other.height),
      format(other.format) {}

Framebuffer& Framebuffer::operator=(Framebuffer&& other) noexcept {
    if (this != &other) {
        Release();
        framebuffer = std::exchange(other.framebuffer, 0);
        colour = std::exchange(other.colour, 0);
        depth = std::exchange(other.depth, 0);
        width = other.width;
        height = other.height;
        format = other.format;
    }
    return *this;
}

void Framebuffer::Release() {
    // Zero means nothing was allocated or the names were moved away, so a moved-from object skips
    // the deletes though it still carries its old size and format.
    if (!framebuffer) return;
    glDeleteFramebuffers(1, &framebuffer);
    // The colour name belongs to a texture or a renderbuffer depending on the format it was made
    // with, so Release must run before `format` is overwritten, as it does in Allocate and the
    // move assignment.
    if (format.sampled)
        glDeleteTextures(1, &colour);
    else
        glDeleteRenderbuffers(1, &colour);
    if (depth) glDeleteRenderbuffers(1, &depth);
    framebuffer = colour = depth = 0;
}

void Framebuffer::Allocate(int w, int h, const char* what, FramebufferFormat wanted) {
    if (framebuffer && w == width && h == height && wanted == format) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        return;
    }
    Release();
    width = w;
    height = h;
    format = wanted;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (format.sampled) {
        glGenTextures(1, &colour);
        glBindTexture(GL_TEXTURE_2D, colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps. Only level 0 exists here, so without a
        // plain filter the texture would be incomplete and could not be sampled properly.
        const GLint filter = format.pointFilter ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        const GLint wrap = format.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    } else {
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    }
    if (format.depth) {
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    // On success the new framebuffer stays bound, as on the reuse path, so the caller can draw
    // into it straight after Allocate.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error(std::string(what) + ": the framebuffer of " + std::to_string(w) + " x " +
                                 std::to_string(h) + " is incomplete");
}

}  // namespace engine
