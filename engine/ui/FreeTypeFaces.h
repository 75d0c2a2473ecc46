// The native build's font reader: the UI face and its fallback read with FreeType, in font units, and rasterised
// with light hinting. StbFaces is the web build's twin with the same members; Font uses the platform's one.
#pragma once

#include <string>

#include "engine/ui/Font.h"

namespace engine {

class FreeTypeFaces {
public:
    // Throws std::runtime_error naming a path that is missing (and its Debian package) or no font FreeType reads.
    FreeTypeFaces(const std::string& path, const std::string& fallbackPath);
    ~FreeTypeFaces();
    FreeTypeFaces(const FreeTypeFaces&) = delete;
    FreeTypeFaces& operator=(const FreeTypeFaces&) = delete;

    float UnitsPerEm(Font::FaceId face) const;
    // 0 when the face has no glyph for the code point.
    unsigned GlyphIndex(Font::FaceId face, char32_t code) const;
    // In font units, unhinted.
    float Advance(Font::FaceId face, unsigned index) const;
    // From the face's kern table, in font units; 0 without one.
    float Kerning(Font::FaceId face, unsigned left, unsigned right) const;
    // The face's baseline to top, baseline to bottom (negative) and baseline to baseline, in font units.
    float Ascender(Font::FaceId face) const;
    float Descender(Font::FaceId face) const;
    float LineHeight(Font::FaceId face) const;
    // As Font::Rasterise.
    Font::Bitmap Rasterise(Font::FaceId face, char32_t code, int pixelSize, bool bold);

private:
    void Close();

    void* library = nullptr;  // FT_Library and FT_Face; FreeType stays out of this header
    void* faces[2] = {nullptr, nullptr};
};

}  // namespace engine
