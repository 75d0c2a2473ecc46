// Packing glyphs into the atlas: found again as packed, apart from each other, the rows to upload, and starting over.
#include "engine/ui/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine {
namespace {

bool HasInk(const GlyphAtlas& atlas, const GlyphAtlas::Glyph& glyph) {
    for (int row = glyph.y; row < glyph.y + glyph.rows; ++row)
        for (int column = glyph.x; column < glyph.x + glyph.width; ++column)
            if (atlas.Pixels()[static_cast<size_t>(row) * GlyphAtlas::kSize + column] > 0) return true;
    return false;
}

TEST(GlyphAtlas, PacksGlyphsApartAndFindsThemAgain) {
    GlyphAtlas atlas;
    EXPECT_EQ(atlas.TakeDirtyRows().begin, atlas.TakeDirtyRows().end);
    std::vector<GlyphAtlas::Glyph> packed;
    // Mixed sizes and faces across more than one shelf.
    for (const int size : {18, 30, 64, 120})
        for (const char32_t code : std::u32string(U"AgjW%金币"))
            packed.push_back(atlas.Find(code > 0x2000 ? Font::kFallback : Font::kPrimary, code, size, false));
    packed.push_back(atlas.Find(Font::kPrimary, U'A', 30, true));
    const GlyphAtlas::RowRange dirty = atlas.TakeDirtyRows();
    EXPECT_EQ(dirty.begin, 0);
    int lowest = 0;
    for (size_t i = 0; i < packed.size(); ++i) {
        const GlyphAtlas::Glyph& a = packed[i];
        SCOPED_TRACE(i);
        ASSERT_GT(a.width, 0);
        EXPECT_TRUE(HasInk(atlas, a));
        lowest = std::max(lowest, a.y + a.rows);
        for (size_t j = 0; j < i; ++j) {
            const GlyphAtlas::Glyph& b = packed[j];
            // At least one pixel of gap between any two.
            EXPECT_TRUE(a.x >= b.x + b.width + 1 || b.x >= a.x + a.width + 1 || a.y >= b.y + b.rows + 1 ||
                        b.y >= a.y + a.rows + 1)
                << j;
        }
    }
    EXPECT_EQ(dirty.end, lowest);
    EXPECT_GT(lowest, 120);  // more than one shelf

    const int count = atlas.GlyphCount();
    const GlyphAtlas::Glyph& again = atlas.Find(Font::kPrimary, U'g', 64, false);
    EXPECT_EQ(again.x, packed[2 * 7 + 1].x);
    EXPECT_EQ(again.y, packed[2 * 7 + 1].y);
    EXPECT_EQ(atlas.GlyphCount(), count);
    const GlyphAtlas::RowRange none = atlas.TakeDirtyRows();
    EXPECT_EQ(none.begin, none.end);
    // A blank is remembered too, with nothing to draw.
    EXPECT_EQ(atlas.Find(Font::kPrimary, U' ', 30, false).width, 0);
    EXPECT_EQ(atlas.GlyphCount(), count + 1);
}

TEST(GlyphAtlas, StartsOverWhenFull) {
    GlyphAtlas atlas;
    const std::u32string codes = U"一二三四五六七八九十百千万亿金银铜铁木水火土日月星风云雨雪山川河海天地人";
    size_t used = 0;
    while (atlas.Generation() == 0 && used < codes.size())
        atlas.Find(Font::kFallback, codes[used++], 200, false);
    ASSERT_EQ(atlas.Generation(), 1u) << "the atlas did not fill";
    EXPECT_GT(used, 10u);
    // Only the glyph that did not fit is left, at the corner, and everything is to be uploaded again.
    EXPECT_EQ(atlas.GlyphCount(), 1);
    const GlyphAtlas::Glyph& last = atlas.Find(Font::kFallback, codes[used - 1], 200, false);
    EXPECT_EQ(last.x, 0);
    EXPECT_EQ(last.y, 0);
    const GlyphAtlas::RowRange dirty = atlas.TakeDirtyRows();
    EXPECT_EQ(dirty.begin, 0);
    EXPECT_EQ(dirty.end, GlyphAtlas::kSize);
    size_t inked = 0;
    for (uint8_t c : atlas.Pixels())
        inked += c > 0;
    size_t inGlyph = 0;
    for (int row = 0; row < last.rows; ++row)
        for (int column = 0; column < last.width; ++column)
            inGlyph += atlas.Pixels()[static_cast<size_t>(row) * GlyphAtlas::kSize + column] > 0;
    EXPECT_EQ(inked, inGlyph);
}

}  // namespace
}  // namespace engine
