// Laid-out texts drawn back from the atlas on the CPU: their ink against the measured width, alignment, line breaks,
// the CJK fallback, rich-text tags, and quads that stay valid when the atlas starts over.
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/GlyphWalker.h"
#include "tests/assets/TestAssets.h"

namespace engine {
namespace {

// Coverage a drawn pixel needs to count as ink.
constexpr int kInk = 64;

// The quads drawn with nearest texels into a bitmap over `area` at `ppu` pixels per unit, as a renderer would.
class Drawing {
public:
    Drawing(const std::vector<TextQuad>& quads, const GlyphAtlas& atlas, Rect area, float ppu)
        : area(area),
          ppu(ppu),
          width(static_cast<int>(area.width * ppu)),
          height(static_cast<int>(area.height * ppu)),
          coverage(static_cast<size_t>(width) * height, 0) {
        for (const TextQuad& quad : quads)
            for (int py = 0; py < height; ++py)
                for (int px = 0; px < width; ++px) {
                    const Vector2 p{area.x + (static_cast<float>(px) + 0.5f) / ppu,
                                    area.y + (static_cast<float>(py) + 0.5f) / ppu};
                    if (p.x < quad.min.x || p.x >= quad.max.x || p.y < quad.min.y || p.y >= quad.max.y) continue;
                    const float u =
                        quad.uvMin.x + (p.x - quad.min.x) / (quad.max.x - quad.min.x) * (quad.uvMax.x - quad.uvMin.x);
                    const float v =
                        quad.uvMin.y + (p.y - quad.min.y) / (quad.max.y - quad.min.y) * (quad.uvMax.y - quad.uvMin.y);
                    const int column = std::clamp(static_cast<int>(u * GlyphAtlas::kSize), 0, GlyphAtlas::kSize - 1);
                    const int row = std::clamp(static_cast<int>(v * GlyphAtlas::kSize), 0, GlyphAtlas::kSize - 1);
                    uint8_t& at = coverage[static_cast<size_t>(py) * width + px];
                    at = std::max(at, atlas.Pixels()[static_cast<size_t>(row) * GlyphAtlas::kSize + column]);
                }
    }

    // The bounds of the ink in layout units; empty (width < 0) when nothing is inked.
    Rect InkBounds() const { return InkIn(area); }
    Rect InkIn(Rect part) const {
        float xMin = 1e9f, yMin = 1e9f, xMax = -1e9f, yMax = -1e9f;
        for (int py = 0; py < height; ++py)
            for (int px = 0; px < width; ++px) {
                const float x = area.x + static_cast<float>(px) / ppu;
                const float y = area.y + static_cast<float>(py) / ppu;
                if (coverage[static_cast<size_t>(py) * width + px] < kInk || x < part.x || x >= part.XMax()) continue;
                xMin = std::min(xMin, x);
                yMin = std::min(yMin, y);
                xMax = std::max(xMax, x + 1.0f / ppu);
                yMax = std::max(yMax, y + 1.0f / ppu);
            }
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }
    int InkPixels() const {
        return static_cast<int>(std::count_if(coverage.begin(), coverage.end(), [](uint8_t c) { return c >= kInk; }));
    }

private:
    Rect area;
    float ppu;
    int width;
    int height;
    std::vector<uint8_t> coverage;
};

std::vector<TextQuad> Layout(GlyphAtlas& atlas, std::string_view text, float size, Rect rect,
                             TextAlignment alignment = TextAlignment::UpperLeft, float ppu = 1.0f,
                             Color color = Color::White(), bool wrap = false) {
    std::vector<TextQuad> quads;
    LayoutText(text, size, color, rect, alignment, wrap, ppu, atlas, quads);
    return quads;
}

TEST(TextLayout, InkLiesWithinTheMeasuredWidthAndItsLine) {
    const Font& font = Font::Default();
    GlyphAtlas atlas;
    const char* texts[] = {"Ring Merge 1,234.5K",
                           "WAVE Ty. fj",
                           "<b>Gold</b> x2",
                           "<size=44>x2</size> Gold",
                           "<color=#FFD700>99.9M</color>",
                           "广告还没有准备好,请稍后再试",
                           "金币 x2 Gold"};
    for (const float ppu : {1.0f, 1.5f, 0.75f})
        for (const char* text : texts) {
            SCOPED_TRACE(::testing::Message() << text << " at " << ppu << " pixels per unit");
            const Rect rect{0.0f, 0.0f, 600.0f, 100.0f};
            const Drawing drawing(Layout(atlas, text, 30.0f, rect, TextAlignment::UpperLeft, ppu), atlas, rect, ppu);
            const Rect ink = drawing.InkBounds();
            const float width = font.MeasureWidth(text, 30.0f);
            const float pixel = 1.0f / ppu;
            EXPECT_GE(ink.XMin(), -pixel);
            EXPECT_LE(ink.XMax(), width + pixel);
            EXPECT_GT(ink.width, 0.85f * width);
            EXPECT_LE(ink.YMax(), rect.YMax() + pixel);
            EXPECT_GE(ink.YMin(), rect.YMax() - font.LineHeight() * 44.0f);
        }
}

TEST(TextLayout, AWrappedTextBreaksAtSpacesOrAroundChineseCharactersAndKeepsInsideItsWidth) {
    const Font& font = Font::Default();
    GlyphAtlas atlas;
    struct Case {
        const char* text;
        float width;  // of the box, in widths of `fits`
        const char* fits;  // the first line as it should break
        int lines;
    };
    const Case cases[] = {
        {"Watch an advert for one more of them.", 1.02f, "Watch an advert", 3},
        {"广告还没有准备好,请稍后再试", 1.02f, "广告还没有", 3},
        {"金币 x2 Gold", 1.02f, "金币 x2", 2},
        // No place to break: the word stays whole, past the box.
        {"Unbreakable", 0.5f, "Unbreakable", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const float width = font.MeasureWidth(c.fits, 30.0f) * c.width;
        const Rect rect{0.0f, 0.0f, width, 400.0f};
        const std::vector<TextQuad> quads =
            Layout(atlas, c.text, 30.0f, rect, TextAlignment::UpperLeft, 1.0f, Color::White(), true);
        ASSERT_FALSE(quads.empty());
        // Lines by their glyphs' tops: a glyph well over half a line below the line's tallest starts the next.
        std::vector<float> lineTops;
        float firstLineRight = 0.0f;
        for (const TextQuad& quad : quads) {
            if (lineTops.empty() || quad.max.y < lineTops.back() - font.LineHeight() * 24.0f)
                lineTops.push_back(quad.max.y);
            lineTops.back() = std::max(lineTops.back(), quad.max.y);
            if (lineTops.size() == 1) firstLineRight = std::max(firstLineRight, quad.max.x);
            if (c.lines > 1) {
                EXPECT_LE(quad.max.x, rect.XMax() + 1.0f);
            }
        }
        EXPECT_EQ(static_cast<int>(lineTops.size()), c.lines);
        EXPECT_NEAR(firstLineRight, font.MeasureWidth(c.fits, 30.0f), 3.0f);
    }
    // Without wrapping the same text keeps to one line.
    const std::vector<TextQuad> one = Layout(atlas, cases[0].text, 30.0f, {0.0f, 0.0f, 100.0f, 400.0f});
    for (const TextQuad& quad : one)
        EXPECT_NEAR(quad.max.y, one.front().max.y, font.LineHeight() * 24.0f);
}

TEST(TextLayout, AlignmentPlacesEachLineAndTheBlockInTheRect) {
    const Font& font = Font::Default();
    GlyphAtlas atlas;
    const Rect rect{10.0f, 20.0f, 400.0f, 300.0f};
    const float size = 30.0f;
    const char* text = "Gold\nx2 Gold";
    EXPECT_FLOAT_EQ(font.MeasureWidth(text, size), font.MeasureWidth("x2 Gold", size));
    for (size_t a = 0; a < kTextAlignmentNames.size(); ++a) {
        SCOPED_TRACE(kTextAlignmentNames[a]);
        const auto alignment = static_cast<TextAlignment>(a);
        const std::vector<TextQuad> quads = Layout(atlas, text, size, rect, alignment);
        ASSERT_EQ(quads.size(), 10u);
        const Rect ink = Drawing(quads, atlas, rect, 1.0f).InkBounds();
        // Each line sits on its own: "Gold" (the first four quads) at the side, centre or right as the longer line.
        const float firstLeft = quads[0].min.x;
        const float firstRight = quads[3].max.x;
        switch (a % 3) {
            case 0:
                EXPECT_NEAR(ink.XMin(), rect.XMin(), 3.0f);
                EXPECT_NEAR(firstLeft, rect.XMin(), 3.0f);
                break;
            case 1:
                EXPECT_NEAR(ink.Center().x, rect.Center().x, 3.0f);
                EXPECT_NEAR((firstLeft + firstRight) * 0.5f, rect.Center().x, 3.0f);
                break;
            default:
                EXPECT_NEAR(ink.XMax(), rect.XMax(), 3.0f);
                EXPECT_NEAR(firstRight, rect.XMax(), 3.0f);
        }
        // The block of two lines: its ink a little inside the top, around the centre, or a little above the bottom.
        switch (a / 3) {
            case 0:
                EXPECT_LE(ink.YMax(), rect.YMax());
                EXPECT_GT(ink.YMax(), rect.YMax() - 0.3f * size);
                break;
            case 1:
                EXPECT_NEAR(ink.Center().y, rect.Center().y, 0.15f * size);
                break;
            default:
                EXPECT_GE(ink.YMin(), rect.YMin());
                EXPECT_LT(ink.YMin(), rect.YMin() + 0.3f * size);
        }
        // The lines stand one line height apart: the baseline of "G" above that of "x".
        EXPECT_NEAR(quads[0].min.y - quads[4].min.y, font.LineHeight() * size, 2.0f);
    }
}

TEST(TextLayout, AChineseMessageDrawsEveryCharacterFromOneOfTheFaces) {
    const Font& font = Font::Default();
    GlyphAtlas atlas;
    const std::string message = "广告还没有准备好,请稍后再试";
    const float size = 30.0f;
    const Rect rect{0.0f, 0.0f, 500.0f, 40.0f};
    const std::vector<TextQuad> quads = Layout(atlas, message, size, rect);
    const Drawing drawing(quads, atlas, rect, 1.0f);

    int characters = 0;
    GlyphWalker walker(font, message, size);
    while (walker.Next()) {
        ++characters;
        SCOPED_TRACE(static_cast<uint32_t>(walker.Code()));
        // Found in a face, so never the missing-glyph box; the CJK ones in the fallback.
        EXPECT_TRUE(font.HasGlyph(walker.Face(), walker.Code()));
        EXPECT_EQ(walker.Face(), walker.Code() > 0x2000 ? Font::kFallback : Font::kPrimary);
        const Rect cell{walker.PenX(), 0.0f, walker.PenAfter() - walker.PenX(), rect.height};
        EXPECT_GT(drawing.InkIn(cell).width, walker.Code() > 0x2000 ? 0.6f * size : 0.0f);
    }
    EXPECT_EQ(characters, 14);
    EXPECT_EQ(quads.size(), 14u);
}

TEST(Font, EveryCharacterOfTheGameTextsHasAGlyphInOneOfTheFaces) {
    const Font& font = Font::Default();
    std::ifstream file(TestAssetRoot().parent_path().parent_path() / "assets" / "Config" / "LanguageConfig.json");
    ASSERT_TRUE(file) << "the game's language table is missing";
    int checked = 0;
    const auto visit = [&](const auto& self, const nlohmann::json& value) -> void {
        if (value.is_string()) {
            const std::string text = value.get<std::string>();
            GlyphWalker walker(font, text, 30.0f);
            while (walker.Next())
                if (!walker.AtLineBreak() && walker.Code() != U' ') {
                    ++checked;
                    EXPECT_TRUE(font.HasGlyph(walker.Face(), walker.Code()))
                        << "U+" << std::hex << static_cast<uint32_t>(walker.Code()) << " of " << value;
                }
        }
        if (value.is_structured())
            for (const nlohmann::json& element : value)
                self(self, element);
    };
    visit(visit, nlohmann::json::parse(file));
    EXPECT_GT(checked, 100);
}

TEST(TextLayout, TagsColourAndSizeGlyphsAndTakeNoWidth) {
    GlyphAtlas atlas;
    const Rect rect{0.0f, 0.0f, 600.0f, 100.0f};
    const Color base{1.0f, 1.0f, 1.0f, 0.5f};
    const std::vector<TextQuad> tagged =
        Layout(atlas, "a<color=red>b</color>c<color=#00FF0080>d<color=\"orange\">e</color></color><rotate=9>f", 30.0f,
               rect, TextAlignment::UpperLeft, 1.0f, base);
    const std::vector<TextQuad> plain = Layout(atlas, "abcdef", 30.0f, rect, TextAlignment::UpperLeft, 1.0f, base);
    ASSERT_EQ(tagged.size(), 6u);
    ASSERT_EQ(plain.size(), 6u);
    const float green = 128.0f / 255.0f;
    const Color expected[] = {
        base, {1.0f, 0.0f, 0.0f, 0.5f}, base, {0.0f, 1.0f, 0.0f, 0.5f * green}, {1.0f, 165.0f / 255.0f, 0.0f, 0.5f},
        base};
    for (size_t i = 0; i < tagged.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tagged[i].color, expected[i]);
        EXPECT_EQ(tagged[i].min, plain[i].min);
        EXPECT_EQ(tagged[i].max, plain[i].max);
    }

    // A <size> span draws larger, and the glyph after it goes on at the size before.
    const std::vector<TextQuad> sized = Layout(atlas, "x<size=60>x</size>x", 30.0f, rect);
    ASSERT_EQ(sized.size(), 3u);
    const auto height = [](const TextQuad& q) { return q.max.y - q.min.y; };
    EXPECT_NEAR(height(sized[1]), 2.0f * height(sized[0]), 2.0f);
    EXPECT_EQ(height(sized[2]), height(sized[0]));

    // Bold inks more within the same width.
    const Drawing bold(Layout(atlas, "<b>Gold</b>", 30.0f, rect), atlas, rect, 1.0f);
    const Drawing regular(Layout(atlas, "Gold", 30.0f, rect), atlas, rect, 1.0f);
    EXPECT_GT(bold.InkPixels(), regular.InkPixels() * 5 / 4);
    EXPECT_NEAR(bold.InkBounds().XMax(), regular.InkBounds().XMax(), 1.0f);
}

TEST(TextLayout, GlyphsAreRasterisedAtTheScreenSizeAndScaledBack) {
    GlyphAtlas atlas;
    const Rect rect{0.0f, 0.0f, 200.0f, 50.0f};
    const std::vector<TextQuad> one = Layout(atlas, "H", 20.0f, rect, TextAlignment::UpperLeft, 1.0f);
    const std::vector<TextQuad> two = Layout(atlas, "H", 20.0f, rect, TextAlignment::UpperLeft, 2.0f);
    ASSERT_EQ(one.size(), 1u);
    ASSERT_EQ(two.size(), 1u);
    // The same box in layout units, from twice the texels.
    EXPECT_NEAR(two[0].max.y - two[0].min.y, one[0].max.y - one[0].min.y, 1.0f);
    const float texelsOne = (one[0].uvMin.y - one[0].uvMax.y) * GlyphAtlas::kSize;
    const float texelsTwo = (two[0].uvMin.y - two[0].uvMax.y) * GlyphAtlas::kSize;
    EXPECT_NEAR(texelsTwo, 2.0f * texelsOne, 2.0f);
    // Too small to see: nothing drawn, nothing packed.
    const int packed = atlas.GlyphCount();
    EXPECT_TRUE(Layout(atlas, "H", 20.0f, rect, TextAlignment::UpperLeft, 0.01f).empty());
    EXPECT_EQ(atlas.GlyphCount(), packed);
}

TEST(TextLayout, QuadsReferToTheAtlasAsItIsWhenItStartsOverMidText) {
    GlyphAtlas atlas;
    // Large CJK glyphs fill the atlas in a few dozen: fill it, from the first CJK code points on (none of them in the
    // text below), to one short of starting over, at the size the text's glyphs are rasterised at.
    const int pixels = GlyphRasterSize(128.0f);
    char32_t fits = 0;
    while (atlas.Generation() == 0)
        atlas.Find(Font::kFallback, U'\u4E00' + fits++, pixels, false);
    GlyphAtlas nearlyFull;
    for (char32_t i = 0; i + 1 < fits; ++i)
        nearlyFull.Find(Font::kFallback, U'\u4E00' + i, pixels, false);
    ASSERT_EQ(nearlyFull.Generation(), 0u);

    std::vector<TextQuad> quads(3);  // quads of an earlier text stay as they are
    LayoutText("广告还没有准备好", 128.0f, Color::White(), {0, 0, 2000, 300}, TextAlignment::UpperLeft, false, 1.0f,
               nearlyFull, quads);
    EXPECT_EQ(nearlyFull.Generation(), 1u);
    ASSERT_EQ(quads.size(), 3u + 8u);
    for (size_t i = 3; i < quads.size(); ++i) {
        // Every glyph of the text is in the fresh atlas, where its quad points.
        const TextQuad& quad = quads[i];
        const int column = static_cast<int>(std::lround(quad.uvMin.x * GlyphAtlas::kSize));
        const int row = static_cast<int>(std::lround(quad.uvMax.y * GlyphAtlas::kSize));
        const int rows = static_cast<int>(std::lround((quad.uvMin.y - quad.uvMax.y) * GlyphAtlas::kSize));
        const GlyphAtlas::Glyph& glyph =
            nearlyFull.Find(Font::kFallback, std::u32string(U"广告还没有准备好")[i - 3], pixels, false);
        EXPECT_EQ(column, glyph.x) << i;
        EXPECT_EQ(row, glyph.y) << i;
        EXPECT_EQ(rows, glyph.rows) << i;
    }
    EXPECT_EQ(nearlyFull.Generation(), 1u);
    EXPECT_EQ(nearlyFull.GlyphCount(), 8);
}

}  // namespace
}  // namespace engine
