// Renderbuffer storage for a framebuffer object.
#include "engine/gfx/Framebuffer.h"

#include <GLES3/gl3.h>

#include <stdexcept>
#include <string>

namespace engine {

Framebuffer::~Framebuffer() {
    if (!framebuffer) return;
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &colour);
    glDeleteRenderbuffers(1, &depth);
}

void Framebuffer::Allocate(int w, int h, const char* what) {
    if (framebuffer && w == width && h == height) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        return;
    }
    width = w;
    height = h;
    if (!framebuffer) {
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &colour);
        glGenRenderbuffers(1, &depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error(std::string(what) + ": the framebuffer of " + std::to_string(w) + " x " +
                                 std::to_string(h) + " is incomplete");
}

}  // namespace engine
