// A framebuffer object with a colour buffer and, when asked for, a depth buffer of one size, made on first use and
// made again only when its size or its format changes. Its colour is a renderbuffer to blit from, or a texture that
// can be sampled.
#pragma once

namespace engine {

struct FramebufferFormat {
    bool sampled = false;      // the colour is a texture (see ColourTexture) rather than a renderbuffer
    bool depth = true;         // a 24-bit depth buffer
    bool pointFilter = false;  // a sampled colour read nearest rather than bilinear
    bool repeat = false;       // a sampled colour repeated rather than clamped at its edges

    bool operator==(const FramebufferFormat&) const = default;
};

class Framebuffer {
public:
    Framebuffer() = default;
    ~Framebuffer();
    Framebuffer(Framebuffer&& other) noexcept;
    Framebuffer& operator=(Framebuffer&& other) noexcept;

    // Gives it this size and format (keeping it when it has them) and binds it. Throws std::runtime_error, naming
    // `what` and the size, when the driver cannot complete it.
    void Allocate(int width, int height, const char* what, FramebufferFormat format = {});
    unsigned Id() const { return framebuffer; }
    // The colour texture of a sampled format, else 0.
    unsigned ColourTexture() const { return format.sampled ? colour : 0; }
    int Width() const { return width; }
    int Height() const { return height; }

private:
    void Release();

    unsigned framebuffer = 0;
    unsigned colour = 0;  // a texture when sampled, else a renderbuffer
    unsigned depth = 0;
    int width = 0;
    int height = 0;
    FramebufferFormat format;
};

}  // namespace engine
