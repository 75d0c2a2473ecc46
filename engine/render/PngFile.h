// PNG files through libpng: reading a picture as 8-bit RGBA and writing one (screenshots). Rows run top-down.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes, the top row first
};

// Throws std::runtime_error naming the file when it is missing or no PNG.
RgbaImage ReadPng(const std::filesystem::path& path);
// Throws std::runtime_error naming the file when it cannot be written.
void WritePng(const std::filesystem::path& path, const RgbaImage& image);

}  // namespace engine
