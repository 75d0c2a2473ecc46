// A frame drawn at the screen's resolution and shown over a host's whole framebuffer: while the game draws below the
// display's size, the renderer draws into a framebuffer of the resolution's size, which is then stretched over the
// display's (a window's or the offscreen context's). At the display's own size it draws straight into the display's.
#pragma once

#include "engine/gfx/Framebuffer.h"

namespace engine {

class ScaledFrame {
public:
    // Binds what the renderer draws into, for the display's framebuffer `display` of the given size.
    void Begin(unsigned display, int displayWidth, int displayHeight);
    // Stretches the frame over the display's framebuffer and leaves that bound; once per Begin, nothing otherwise.
    void End();

private:
    Framebuffer lower;
    unsigned target = 0;
    int targetWidth = 0;
    int targetHeight = 0;
    bool pending = false;  // drawn into the lower framebuffer and not yet shown
};

}  // namespace engine
