// The web build's font reader: the UI face and its fallback read with stb_truetype from the same font files as
// natively, with the same metrics in font units as FreeTypeFaces (advances and ascent from hmtx and hhea, kerning from
// the kern table only), and rasterised unhinted.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Font.h"

namespace engine {

class StbFaces {
public:
    // Throws std::runtime_error naming a path that is missing (and its Debian package) or no font stb_truetype reads.
    StbFaces(const std::string& path, const std::string& fallbackPath);
    ~StbFaces();
    StbFaces(const StbFaces&) = delete;
    StbFaces& operator=(const StbFaces&) = delete;

    float UnitsPerEm(Font::FaceId face) const;
    // 0 when the face has no glyph for the code point.
    unsigned GlyphIndex(Font::FaceId face, char32_t code) const;
    // In font units.
    float Advance(Font::FaceId face, unsigned index) const;
    // From the face's kern table, in font units; 0 without one.
    float Kerning(Font::FaceId face, unsigned left, unsigned right) const;
    // The face's baseline to top, baseline to bottom (negative) and baseline to baseline, in font units.
    float Ascender(Font::FaceId face) const;
    float Descender(Font::FaceId face) const;
    float LineHeight(Font::FaceId face) const;
    // As Font::Rasterise.
    Font::Bitmap Rasterise(Font::FaceId face, char32_t code, int pixelSize, bool bold);

    struct Face;

private:
    std::unique_ptr<Face> faces[2];
    std::vector<unsigned char> bitmap;  // the last raster, reused
    std::vector<unsigned char> scratch;
};

}  // namespace engine
