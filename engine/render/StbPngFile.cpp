// Reading and writing PNG files with stb_image and stb_image_write, the web build's twin of PngFile.cpp (libpng).
#include "engine/render/PngFile.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_THREAD_LOCALS
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace engine {

// Gives tightly packed RGBA rows. A missing file and bytes that are no PNG both end in the same
// exception, told apart only by stb's reason.
RgbaImage ReadPng(const std::filesystem::path& path) {
    int width = 0, height = 0, channels = 0;
    // The 4 makes stb convert whatever channels the file has to RGBA, so a 2 by 3 picture yields 2
    // * 3 * 4 = 24 bytes.
    stbi_uc* decoded = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!decoded) throw std::runtime_error(path.string() + ": cannot be read as a PNG (" + stbi_failure_reason() + ")");
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    std::memcpy(image.pixels.data(), decoded, image.pixels.size());
    // stb owns the decoded buffer, so the pixels are copied out before it is released.
    stbi_image_free(decoded);
    return image;
}

void WritePng(const std::filesystem::path& path, const RgbaImage& image) {
    // The last argument is the row stride in bytes. The pixels must hold width * height * 4 bytes,
    // because stb is given no length to check.
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4))
        throw std::runtime_error(path.string() +
                                 ": the PNG cannot be written; check that its folder exists and is writable");
}

}  // namespace engine
