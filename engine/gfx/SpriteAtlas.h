// The sprites of the UI in one RGBA texture: each picture is read from assets/Sprites/<name>.png on first use and
// packed in shelves. A sprite with no file is remembered as missing (logged once), and its image draws as a tinted
// rounded rectangle instead.
#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <unordered_map>

#include "engine/math/Rect.h"

namespace engine {

class SpriteAtlas {
public:
    static constexpr int kSize = 1024;

    SpriteAtlas();
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // The sprite's texels in texture coordinates (v down from the top row), or null when it has no picture.
    const Rect* Find(const std::string& name);
    GLuint Texture() const { return texture; }

private:
    GLuint texture = 0;
    std::unordered_map<std::string, Rect> placed;
    std::unordered_map<std::string, bool> missing;
    int shelfY = 0;
    int shelfHeight = 0;
    int penX = 0;
};

}  // namespace engine
