// glReadPixels gives rows bottom-up; pictures keep them top-down.
#include "engine/gfx/ReadPixels.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace engine {

// Reads the lower-left width by height pixels of the bound framebuffer into a temporary buffer and
// copies them row by row, in reverse order, into the returned picture.
RgbaImage ReadBoundFramebuffer(int width, int height) {
    RgbaImage image;
    image.width = width;
    image.height = height;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
    // Rows must arrive without padding, because the copy below steps by exactly width * 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.pixels.resize(bottomUp.size());
    // With height 3, picture row 0 comes from buffer row 2 and row 2 from buffer row 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + static_cast<size_t>(height - 1 - y) * row, row,
                    image.pixels.data() + static_cast<size_t>(y) * row);
    return image;
}

}  // namespace engine
