// Reading a rendered picture in tests: the pixel at a screen point (pixels from the lower-left corner, as cameras
// project), and whether it shows a colour as the renderer lights it (the colour scaled by a light factor).
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/PngFile.h"

namespace testsupport {

inline engine::Color PixelAt(const engine::RgbaImage& image, engine::Vector2 screen) {
    const int x = static_cast<int>(std::floor(screen.x));
    const int y = image.height - 1 - static_cast<int>(std::floor(screen.y));
    const uint8_t* p = image.pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(image.width) +
                                              static_cast<size_t>(x)) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

inline bool OnPicture(const engine::RgbaImage& image, engine::Vector2 screen) {
    return screen.x >= 0.0f && screen.y >= 0.0f && screen.x < static_cast<float>(image.width) &&
           screen.y < static_cast<float>(image.height);
}

// The pixel is `colour` lit by a factor from `darkest` to full light, each channel within `tolerance`.
inline bool ShowsColour(engine::Color pixel, engine::Color colour, float darkest = 0.55f, float tolerance = 0.05f) {
    const float norm = colour.r * colour.r + colour.g * colour.g + colour.b * colour.b;
    if (norm <= 0.0f) return pixel.r < tolerance && pixel.g < tolerance && pixel.b < tolerance;
    const float k = (pixel.r * colour.r + pixel.g * colour.g + pixel.b * colour.b) / norm;
    if (k < darkest || k > 1.0f + tolerance) return false;
    return std::abs(pixel.r - k * colour.r) <= tolerance && std::abs(pixel.g - k * colour.g) <= tolerance &&
           std::abs(pixel.b - k * colour.b) <= tolerance;
}

}  // namespace testsupport
