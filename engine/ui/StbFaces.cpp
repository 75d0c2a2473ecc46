// stb_truetype faces: the font files held in memory, metrics in font units, unhinted rasters and a dilated bold.
#include "engine/ui/StbFaces.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/text/Format.h"
#include "engine/ui/FontFile.h"

namespace engine {

// Serves font metrics and glyph rasters from font files loaded whole into memory. The constructor
// opens the primary face and, when given a path, the fallback; metric queries then return unscaled
// font units, while Rasterise works in pixels. GlyphIndex and Rasterise accept a fallback that was
// not opened, but the metric methods dereference the face directly, so they need one that was.
// Rasterise writes into buffers shared by both faces, so each new raster replaces the last.
struct StbFaces::Face {
    // stbtt_InitFont keeps a pointer into these bytes rather than a copy, so they must stay in
    // place and unchanged while info is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float unitsPerEm = 1.0f;
};

namespace {

std::unique_ptr<StbFaces::Face> OpenFace(const std::string& path, const char* package) {
    CheckFontFile(path, package);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(Format("Font: {0} cannot be read (install the Debian package {1})", path, package));
    auto face = std::make_unique<StbFaces::Face>();
    face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Face 0 of a collection, or the one face of a plain file.
    const int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset))
        throw std::runtime_error(Format("Font: {0} is not a font stb_truetype can read", path));
    // The head table's unitsPerEm, as FreeType reports it.
    face->unitsPerEm = static_cast<float>(ttUSHORT(face->info.data + face->info.head + 18));
    return face;
}

}  // namespace

StbFaces::StbFaces(const std::string& path, const std::string& fallbackPath) {
    faces[Font::kPrimary] = OpenFace(path, "fonts-dejavu-core");
    // An empty fallbackPath leaves this slot null; GlyphIndex then answers 0 and Rasterise an
    // empty bitmap.
    if (!fallbackPath.empty()) faces[Font::kFallback] = OpenFace(fallbackPath, "fonts-wqy-microhei");
}

// Defaulted here because unique_ptr can delete a Face only where the type is complete, and the
// header just declares it.
StbFaces::~StbFaces() = default;

float StbFaces::UnitsPerEm(Font::FaceId face) const {
    return faces[face]->unitsPerEm;
}

unsigned StbFaces::GlyphIndex(Font::FaceId face, char32_t code) const {
    if (!faces[face]) return 0;
    return static_cast<unsigned>(stbtt_FindGlyphIndex(&faces[face]->info, static_cast<int>(code)));
}

float StbFaces::Advance(Font::FaceId face, unsigned index) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&faces[face]->info, static_cast<int>(index), &advance, &bearing);
    return static_cast<float>(advance);
}

float StbFaces::Kerning(Font::FaceId face, unsigned left, unsigned right) const {
    // FreeType kerns from the kern table alone, never from GPOS; reading only that table keeps both layouts equal.
    const stbtt_fontinfo& info = faces[face]->info;
    if (!info.kern) return 0.0f;
    // The public stbtt_GetGlyphKernAdvance prefers GPOS when the font has one, so the internal
    // kern reader is called instead; it is reachable because the implementation is compiled into
    // this file.
    return static_cast<float>(stbtt__GetGlyphKernInfoAdvance(&info, static_cast<int>(left), static_cast<int>(right)));
}

float StbFaces::Ascender(Font::FaceId face) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&faces[face]->info, &ascent, &descent, &gap);
    return static_cast<float>(ascent);
}

float StbFaces::Descender(Font::FaceId face) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&faces[face]->info, &ascent, &descent, &gap);
    return static_cast<float>(descent);
}

float StbFaces::LineHeight(Font::FaceId face) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&faces[face]->info, &ascent, &descent, &gap);
    // Descent is negative, so subtracting it adds its depth: 1900 - (-500) + 0 gives 2400.
    return static_cast<float>(ascent - descent + gap);
}

// Renders the plain glyph into scratch, then spreads it into bitmap. The result points into
// bitmap, so it must be used or copied before the next raster. A code without a glyph maps to
// glyph 0 and draws whatever the font holds there.
Font::Bitmap StbFaces::Rasterise(Font::FaceId face, char32_t code, int pixelSize, bool bold) {
    if (!faces[face] || pixelSize <= 0) return {};
    const stbtt_fontinfo& info = faces[face]->info;
    const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(code));
    // Scales by the em, not by ascent to descent: 16 pixels with 2048 units per em gives 1/128.
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    const int width = x1 - x0, rows = y1 - y0;
    // Glyphs without ink, such as a space, have an empty box and end here.
    if (width <= 0 || rows <= 0) return {};
    // Bold widens and heightens the glyph by a 24th of its size (at least one pixel), as FreeType's emboldening
    // does, and stays centred on the plain glyph.
    const int grow = bold ? std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelSize) / 24.0f))) : 0;
    const int outWidth = width + grow, outRows = rows + grow;
    scratch.assign(static_cast<size_t>(width) * static_cast<size_t>(rows), 0);
    stbtt_MakeGlyphBitmap(&info, scratch.data(), width, rows, width, scale, scale, glyph);
    bitmap.assign(static_cast<size_t>(outWidth) * static_cast<size_t>(outRows), 0);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char value = scratch[static_cast<size_t>(y * width + x)];
            if (value == 0) continue;
            // Each inked pixel covers a square of grow + 1 pixels a side, the strongest coverage
            // winning where squares overlap; with grow 0 this is a plain copy. The extra grow
            // columns and rows keep the writes in bounds.
            for (int dy = 0; dy <= grow; ++dy)
                for (int dx = 0; dx <= grow; ++dx) {
                    unsigned char& out = bitmap[static_cast<size_t>((y + dy) * outWidth + x + dx)];
                    out = std::max(out, value);
                }
        }
    // The box's y runs downwards from the baseline, hence the negated y0. Bold at 48 pixels has
    // grow 2, so x0 = 3 and y0 = -34 give left 2 and top 35.
    return {bitmap.data(), outWidth, outRows, outWidth, x0 - grow / 2, -y0 + grow - grow / 2};
}

}  // namespace engine
