// Shelf packing of rasterised glyphs with a one-pixel gap, the dirty rows, and starting over when full.
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Find answers from a map and, on a miss, rasterises the glyph, copies its coverage onto the open
// shelf and remembers which rows changed. Shelves fill from the left and stack downwards; a glyph
// that no longer fits below makes StartOver wipe the map and pixels and raise the generation.
// TakeDirtyRows empties the range it returns, so one caller has to do the uploading.
constexpr int kGap = 1;

// The code takes bits 0 to 20, enough for U+10FFFF, and the size starts at bit 21. The face has
// just bit 40, below bold at 41, so keys stay distinct for face values 0 and 1.
uint64_t Key(Font::FaceId face, char32_t code, int pixelSize, bool bold) {
    return static_cast<uint64_t>(code) | static_cast<uint64_t>(pixelSize) << 21 | static_cast<uint64_t>(face) << 40 |
           static_cast<uint64_t>(bold) << 41;
}

}  // namespace

GlyphAtlas::GlyphAtlas(Font& font) : font(font), pixels(static_cast<size_t>(kSize) * kSize, 0) {
    glyphs.reserve(512);
}

const GlyphAtlas::Glyph& GlyphAtlas::Find(Font::FaceId face, char32_t code, int pixelSize, bool bold) {
    const uint64_t key = Key(face, code, pixelSize, bold);
    if (const auto found = glyphs.find(key); found != glyphs.end()) return found->second;

    const Font::Bitmap bitmap = font.Rasterise(face, code, pixelSize, bold);
    // A glyph larger than the whole atlas is drawn as a blank rather than clipped.
    const bool fits = bitmap.width + kGap <= kSize && bitmap.rows + kGap <= kSize;
    Glyph glyph{0, 0, fits ? bitmap.width : 0, fits ? bitmap.rows : 0, bitmap.left, bitmap.top};
    if (glyph.width > 0 && glyph.rows > 0) {
        // With the pen at 1000, a width of 23 still fits (1000 + 23 + 1 = 1024), while 24 opens a
        // new shelf.
        if (penX + glyph.width + kGap > kSize) {
            shelfY += shelfHeight + kGap;
            shelfHeight = 0;
            penX = 0;
        }
        // This must come before the position is read, since it moves the pen to 0, 0. It also ends
        // the life of references returned by earlier calls.
        if (shelfY + glyph.rows + kGap > kSize) StartOver();
        glyph.x = penX;
        glyph.y = shelfY;
        for (int row = 0; row < glyph.rows; ++row)
            std::memcpy(&pixels[static_cast<size_t>(glyph.y + row) * kSize + static_cast<size_t>(glyph.x)],
                        bitmap.pixels + static_cast<ptrdiff_t>(row) * bitmap.pitch, static_cast<size_t>(glyph.width));
        penX += glyph.width + kGap;
        shelfHeight = std::max(shelfHeight, glyph.rows);
        MarkDirty(glyph.y, glyph.y + glyph.rows);
    }
    return glyphs.emplace(key, glyph).first->second;
}

void GlyphAtlas::StartOver() {
    glyphs.clear();
    std::fill(pixels.begin(), pixels.end(), uint8_t{0});
    shelfY = shelfHeight = penX = 0;
    MarkDirty(0, kSize);
    ++generation;
}

void GlyphAtlas::MarkDirty(int begin, int end) {
    if (dirty.begin == dirty.end) {
        dirty = {begin, end};
        return;
    }
    dirty.begin = std::min(dirty.begin, begin);
    dirty.end = std::max(dirty.end, end);
}

GlyphAtlas::RowRange GlyphAtlas::TakeDirtyRows() {
    const RowRange taken = dirty;
    dirty = {};
    return taken;
}

}  // namespace engine
