// The glyph atlas: one 8-bit coverage texture of the UI font's glyphs, rasterised on first use at a whole pixel size
// and packed in shelves. When full it starts over, and its generation tells the renderer that earlier look-ups are
// stale.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/Font.h"

namespace engine {

class GlyphAtlas {
public:
    static constexpr int kSize = 1024;

    // A glyph's place in the atlas: its texels, and its box from the pen on the baseline, in pixels (y up).
    struct Glyph {
        int x = 0;  // first column and first (top) row in the atlas
        int y = 0;
        int width = 0;  // 0 for blanks: nothing to draw
        int rows = 0;
        int left = 0;  // pen to the first column
        int top = 0;   // baseline up to the first row
    };

    // The rows written since the last take, [begin, end); empty when begin == end.
    struct RowRange {
        int begin = 0;
        int end = 0;
    };

    explicit GlyphAtlas(Font& font = Font::Default());

    // The glyph of `code` in `face` at `pixelSize`, rasterised and packed on first use; a glyph already packed is
    // found without allocating. Packing into a full atlas starts it over first (see Generation()).
    const Glyph& Find(Font::FaceId face, char32_t code, int pixelSize, bool bold);

    Font& GetFont() const { return font; }
    // kSize rows of kSize coverage bytes, the top row first.
    const std::vector<uint8_t>& Pixels() const { return pixels; }
    // The rows to upload since the last call, and forgets them.
    RowRange TakeDirtyRows();
    // Counts the start-overs: glyphs found under an older generation are no longer where they were.
    uint32_t Generation() const { return generation; }
    int GlyphCount() const { return static_cast<int>(glyphs.size()); }

private:
    void StartOver();
    void MarkDirty(int begin, int end);

    Font& font;
    std::vector<uint8_t> pixels;
    std::unordered_map<uint64_t, Glyph> glyphs;
    // The open shelf: its top row, its height so far, and the next free column.
    int shelfY = 0;
    int shelfHeight = 0;
    int penX = 0;
    RowRange dirty;
    uint32_t generation = 0;
};

}  // namespace engine
