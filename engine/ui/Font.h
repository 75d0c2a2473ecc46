// The UI font: DejaVu Sans with a CJK fallback face for every code point it has no glyph for, read by the platform's
// font reader (FreeTypeFaces natively, StbFaces in the web build, which agree on every metric). It gives the advances,
// kerning and vertical metrics texts are measured and laid out with, and rasterises glyphs.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Font {
public:
    // Which face draws a code point: the UI face, or the fallback where the UI face has no glyph for it.
    enum FaceId : int { kPrimary = 0, kFallback = 1 };

    // A rasterised glyph: 8-bit coverage rows (top row first) and its offset from the pen on the baseline, in pixels.
    struct Bitmap {
        const unsigned char* pixels = nullptr;
        int width = 0;
        int rows = 0;
        int pitch = 0;
        int left = 0;  // from the pen to the first column
        int top = 0;   // from the baseline up to the first row
    };

    // The shared UI font with its fallback, loaded on first use; throws std::runtime_error naming the path (and the
    // Debian package to install) when a file is missing.
    static Font& Default();
    // A font from a TrueType file, with an optional fallback face (face 0 of a TrueType file or collection); throws
    // std::runtime_error naming the path when one cannot be read.
    explicit Font(const std::string& path, const std::string& fallbackPath = {});
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The advance width of the widest line of `text` at `fontSize` pixels per em, with <size=N> spans measured at
    // their size and every tag (<color=...>, <b>, closing tags, unknown ones) left out. Lines break at '\n'.
    float MeasureWidth(std::string_view text, float fontSize) const;

    // How a code point is drawn: by the UI face when it has a glyph for it, else by the fallback when that has one,
    // else by the UI face (whose missing-glyph box is then drawn); its glyph there and its advance in ems.
    struct GlyphInfo {
        FaceId face = kPrimary;
        unsigned index = 0;
        float advance = 0.0f;
    };
    // Read from the font files on a code point's first use and kept; a code point seen before is found without allocating.
    const GlyphInfo& Find(char32_t code) const;
    FaceId FaceFor(char32_t code) const { return Find(code).face; }
    bool HasGlyph(FaceId face, char32_t code) const;
    // Kerning between two neighbours in ems, 0 when different faces draw them.
    float Kerning(const GlyphInfo& left, const GlyphInfo& right) const;
    // The UI face's vertical metrics in ems: baseline to top, baseline to bottom (negative), baseline to baseline.
    float Ascender() const { return ascender; }
    float Descender() const { return descender; }
    float LineHeight() const { return lineHeight; }

    // Rasterises `code` of `face` at `pixelSize` pixels per em, grey, emboldened when `bold`. The bitmap stays valid
    // until the next call; an empty one (width or rows 0) for blanks and for glyphs the reader cannot render.
    Bitmap Rasterise(FaceId face, char32_t code, int pixelSize, bool bold);

    // Where the shared fonts are looked for when the data folder's fonts/ (see DataDir) lacks them; failing that,
    // anywhere under /usr/share/fonts.
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kFallbackPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static std::string FindDefaultPath();
    static std::string FindFallbackPath();

private:
    struct Faces;

    GlyphInfo Read(char32_t code) const;

    std::unique_ptr<Faces> faces;
    float ascender = 0.0f;
    float descender = 0.0f;
    float lineHeight = 0.0f;
    std::array<GlyphInfo, 128> ascii{};
    mutable std::unordered_map<char32_t, GlyphInfo> others;
};

}  // namespace engine
