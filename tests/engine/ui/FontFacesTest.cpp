// The web build's font reader (stb_truetype) against the native one (FreeType) on the same font files: every metric
// the layout reads agrees, so a text is laid out alike on both platforms; the rasters differ only by hinting.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/FreeTypeFaces.h"
#include "engine/ui/GlyphWalker.h"
#include "engine/ui/StbFaces.h"
#include "tests/assets/TestAssets.h"

namespace engine {
namespace {

// Loads the same two font files into both readers and compares their answers face by face.
// Vertical metrics, glyph indices, advances and kerning must be exactly equal, since small
// differences would add up along a line and could move a line break. The code points come from the
// JSON assets, so new texts there widen the tests without a change here. Kerning is looked up by
// native glyph indices for both readers and so relies on the index agreement that a separate test
// checks. Bitmaps are compared by box size and offset within a tolerance, not by pixel.
constexpr Font::FaceId kFaces[] = {Font::kPrimary, Font::kFallback};

class FontFacesTest : public ::testing::Test {
protected:
    FreeTypeFaces native{Font::FindDefaultPath(), Font::FindFallbackPath()};
    StbFaces web{Font::FindDefaultPath(), Font::FindFallbackPath()};
};

// Printable ASCII, every character of the game's assets (its texts and tables), and code points no face has.
std::set<char32_t> GameCodePoints() {
    // A set keeps each code point once, which matters because the kerning test loops over all
    // pairs.
    std::set<char32_t> codes{0x2603, 0xE000, 0x10FFFF};
    for (char32_t c = 0x20; c < 0x7F; ++c)
        codes.insert(c);
    // The game's assets lie beside the tests' tree, two levels above the test asset root. The
    // directory iterator throws if that folder does not exist.
    const std::filesystem::path assets = TestAssetRoot().parent_path().parent_path() / "assets";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string contents = text.str();
        // The files are walked as plain text, so JSON keys and punctuation are collected along
        // with the displayed texts. Line breaks are left out because they are not drawn as glyphs.
        GlyphWalker walker(Font::Default(), contents, 10.0f);
        while (walker.Next())
            if (!walker.AtLineBreak()) codes.insert(walker.Code());
    }
    return codes;
}

TEST_F(FontFacesTest, VerticalMetricsAgree) {
    for (const Font::FaceId face : kFaces) {
        EXPECT_EQ(native.UnitsPerEm(face), web.UnitsPerEm(face)) << face;
        EXPECT_EQ(native.Ascender(face), web.Ascender(face)) << face;
        EXPECT_EQ(native.Descender(face), web.Descender(face)) << face;
        EXPECT_EQ(native.LineHeight(face), web.LineHeight(face)) << face;
    }
}

TEST_F(FontFacesTest, EveryCodePointOfTheGameHasTheSameGlyphAndAdvance) {
    const std::set<char32_t> codes = GameCodePoints();
    // Without assets the set holds 95 ASCII characters and 3 unmapped code points, 98 in all. More
    // than 110 therefore needs at least 13 further characters from the files.
    ASSERT_GT(codes.size(), 110u) << "the assets' texts were not found";
    for (const char32_t code : codes)
        for (const Font::FaceId face : kFaces) {
            const unsigned index = native.GlyphIndex(face, code);
            // Stops at the first mismatch, because the advance below is read by index and would
            // otherwise compare two different glyphs. For a code point that a face lacks, the
            // readers must agree on the missing-glyph index too.
            ASSERT_EQ(index, web.GlyphIndex(face, code)) << "U+" << std::hex << static_cast<uint32_t>(code);
            EXPECT_EQ(native.Advance(face, index), web.Advance(face, index))
                << "U+" << std::hex << static_cast<uint32_t>(code) << " in face " << face;
        }
}

TEST_F(FontFacesTest, EveryPairOfTheGameKernsAlike) {
    const std::set<char32_t> codes = GameCodePoints();
    int kerned = 0;
    for (const Font::FaceId face : kFaces)
        for (const char32_t left : codes)
            for (const char32_t right : codes) {
                const unsigned a = native.GlyphIndex(face, left), b = native.GlyphIndex(face, right);
                // Index 0 is the missing glyph, so a pair containing it has no kerning of its own
                // to compare.
                if (a == 0 || b == 0) continue;
                const float expected = native.Kerning(face, a, b);
                ASSERT_EQ(expected, web.Kerning(face, a, b))
                    << "U+" << std::hex << static_cast<uint32_t>(left) << " U+" << static_cast<uint32_t>(right);
                // Adds one for each pair with a non-zero kerning. The total guards against an
                // empty success: two readers that both return 0 for every pair would agree as
                // well.
                kerned += expected != 0.0f;
            }
    EXPECT_GT(kerned, 100) << "DejaVu Sans kerns pairs such as \"AV\"";
}

TEST_F(FontFacesTest, WebRastersCoverTheSameBoxWithinAPixel) {
    struct Case {
        Font::FaceId face;
        char32_t code;
        int size;
    };
    for (const Case& c : {Case{Font::kPrimary, U'A', 16}, Case{Font::kPrimary, U'g', 32},
                          Case{Font::kPrimary, U'8', 48}, Case{Font::kFallback, U'金', 24}}) {
        const Font::Bitmap a = native.Rasterise(c.face, c.code, c.size, false);
        const Font::Bitmap b = web.Rasterise(c.face, c.code, c.size, false);
        // Hinting can move each edge by about a pixel. The left and top offsets may therefore
        // differ by 1, but the width and height by 2, as both opposite edges can move.
        EXPECT_LE(std::abs(a.width - b.width), 2) << static_cast<uint32_t>(c.code) << " at " << c.size;
        EXPECT_LE(std::abs(a.rows - b.rows), 2) << static_cast<uint32_t>(c.code) << " at " << c.size;
        EXPECT_LE(std::abs(a.left - b.left), 1) << static_cast<uint32_t>(c.code) << " at " << c.size;
        EXPECT_LE(std::abs(a.top - b.top), 1) << static_cast<uint32_t>(c.code) << " at " << c.size;
        // Bold is compared with the web reader's own regular bitmap, not with the native one: it
        // must grow in both directions.
        const Font::Bitmap bold = web.Rasterise(c.face, c.code, c.size, true);
        EXPECT_GT(bold.width, b.width) << static_cast<uint32_t>(c.code);
        EXPECT_GT(bold.rows, b.rows) << static_cast<uint32_t>(c.code);
    }
    // A space has an advance but no ink, so its bitmap is empty.
    EXPECT_EQ(web.Rasterise(Font::kPrimary, U' ', 24, false).width, 0);
}

}  // namespace
}  // namespace engine
