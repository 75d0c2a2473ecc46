// The stretch of a lower-resolution frame over the display.
#include "engine/gfx/ScaledFrame.h"

#include <GLES3/gl3.h>

#include "engine/render/Screen.h"

namespace engine {

// Chooses where a frame is drawn by comparing the screen's size with the display's, and remembers
// in `pending` whether End has a stretch to do. The display's size is kept from Begin, so End
// scales to the size the frame began with.
void ScaledFrame::Begin(unsigned display, int displayWidth, int displayHeight) {
    target = display;
    targetWidth = displayWidth;
    targetHeight = displayHeight;
    pending = Screen::Width() != displayWidth || Screen::Height() != displayHeight;
    if (pending)
        lower.Allocate(Screen::Width(), Screen::Height(), "drawing at a lower resolution");
    else
        glBindFramebuffer(GL_FRAMEBUFFER, display);
}

void ScaledFrame::End() {
    if (!pending) return;
    pending = false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, lower.Id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    // A blit obeys the scissor too, which could cut the stretched picture.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, lower.Width(), lower.Height(), 0, 0, targetWidth, targetHeight, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

}  // namespace engine
