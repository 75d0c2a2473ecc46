// Loading and packing sprite pictures.
#include "engine/gfx/SpriteAtlas.h"

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/files/FileKind.h"
#include "engine/log/Log.h"
#include "engine/render/PngFile.h"
#include "engine/resources/Resources.h"

namespace engine {

// Packs pictures into one square texture, left to right in rows, as they are first asked for. Find
// answers from the two maps of earlier results; otherwise it reads the file, picks a place and
// uploads the texels. Places are not given back, and a failed name is not tried again, so a file
// added later is not picked up.
SpriteAtlas::SpriteAtlas() {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Cleared to transparent, so that linear filtering at a picture's edge blends with empty
    // texels in the gap.
    const std::vector<uint8_t> clear(static_cast<size_t>(kSize) * kSize * 4, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

SpriteAtlas::~SpriteAtlas() {
    glDeleteTextures(1, &texture);
}

const Rect* SpriteAtlas::Find(const std::string& name) {
    if (const auto found = placed.find(name); found != placed.end()) return &found->second;
    if (missing.contains(name)) return nullptr;
    const std::filesystem::path path = Resources::Root() / "Sprites" / (name + ".png");
    RgbaImage image;
    try {
        if (const FileKind found = KindOfFile(path); !found.Regular()) {
            // A file that is not there is an ordinary case and passes without a warning.
            if (!found.Missing())
                Log::Warning("SpriteAtlas: " + path.string() + " is " + std::string(found.what) +
                             ", not a PNG file; the image draws without its picture");
            missing.emplace(name, true);
            return nullptr;
        }
        image = ReadPng(path);
    } catch (const std::runtime_error& error) {
        Log::Warning(std::string("SpriteAtlas: ") + error.what() + "; the image draws without its picture");
        missing.emplace(name, true);
        return nullptr;
    }
    // A picture that would cross the right edge starts a new shelf below the current one: at penX
    // 1000 a width of 30 needs 1031 of 1024, so a shelf at 0 of height 40 is followed by one at
    // 41.
    if (penX + image.width + 1 > kSize) {
        shelfY += shelfHeight + 1;
        shelfHeight = 0;
        penX = 0;
    }
    if (image.width + 1 > kSize || shelfY + image.height > kSize) {
        Log::Warning("SpriteAtlas: " + path.string() + " does not fit in the sprite atlas; make it smaller");
        missing.emplace(name, true);
        return nullptr;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, penX, shelfY, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    image.pixels.data());
    const float size = kSize;
    const Rect uv{static_cast<float>(penX) / size, static_cast<float>(shelfY) / size,
                  static_cast<float>(image.width) / size, static_cast<float>(image.height) / size};
    penX += image.width + 1;
    shelfHeight = std::max(shelfHeight, image.height);
    // References to an unordered_map's elements survive later insertions, so callers may keep this
    // pointer while the atlas lives.
    return &placed.emplace(name, uv).first->second;
}

}  // namespace engine
