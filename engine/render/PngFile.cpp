// Reading and writing PNG files with libpng's simplified interface.
#include "engine/render/PngFile.h"

#include <png.h>

#include <stdexcept>
#include <string>

namespace engine {

// Reads and writes whole pictures through libpng's png_image, whose version must be set before the
// first call. Reading takes two steps: the first call gives the size, then RGBA is chosen so that
// the buffer can be sized, and the second call fills it. Failures throw with libpng's message.
RgbaImage ReadPng(const std::filesystem::path& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        throw std::runtime_error(path.string() + ": cannot be read as a PNG (" + png.message + ")");
    png.format = PNG_FORMAT_RGBA;
    RgbaImage image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        // Takes the message out of the struct before libpng's state for it is released.
        const std::string message = png.message;
        png_image_free(&png);
        throw std::runtime_error(path.string() + ": cannot be read as a PNG (" + message + ")");
    }
    return image;
}

void WritePng(const std::filesystem::path& path, const RgbaImage& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // The stride of 0 means rows packed without gaps, so pixels must hold width * height * 4
    // bytes.
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr))
        throw std::runtime_error(path.string() + ": the PNG cannot be written (" + png.message +
                                 "); check that its folder exists and is writable");
}

}  // namespace engine
