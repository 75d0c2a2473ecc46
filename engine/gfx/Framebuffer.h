// A framebuffer object with a colour and a depth renderbuffer of one size, made on first use and remade at a new size.
#pragma once

namespace engine {

class Framebuffer {
public:
    Framebuffer() = default;
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    // Gives it this size (keeping it when it has it) and binds it. Throws std::runtime_error, naming `what` and the
    // size, when the driver cannot complete it.
    void Allocate(int width, int height, const char* what);
    unsigned Id() const { return framebuffer; }
    int Width() const { return width; }
    int Height() const { return height; }

private:
    unsigned framebuffer = 0;
    unsigned colour = 0;
    unsigned depth = 0;
    int width = 0;
    int height = 0;
};

}  // namespace engine
