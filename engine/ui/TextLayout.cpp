// Glyph quads of a walked text, lines aligned in their rectangle.
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/ui/GlyphWalker.h"

namespace engine {
namespace {

// Larger glyphs are rasterised at this size and drawn scaled up, so that one glyph never takes much of the atlas.
constexpr int kMaxPixelSize = 128;

// Every whole pixel size up to this one is rasterised as it is; above it, sizes go in steps of about a tenth.
constexpr int kExactPixelSizes = 48;

}  // namespace

int GlyphRasterSize(float exact) {
    const int whole = static_cast<int>(std::lround(exact));
    if (whole <= kExactPixelSizes) return whole;
    const float step = std::round(std::log(exact / kExactPixelSizes) / std::log(1.1f));
    return std::min(static_cast<int>(std::lround(kExactPixelSizes * std::pow(1.1f, step))), kMaxPixelSize);
}

namespace {

bool IsSpace(char32_t code) {
    return code == U' ' || code == U'\t' || code == U'\u3000';
}

int Column(TextAlignment alignment) {
    return static_cast<int>(alignment) % 3;
}

int Row(TextAlignment alignment) {
    return static_cast<int>(alignment) / 3;
}

void Shift(std::vector<TextQuad>& out, size_t first, Vector2 by) {
    for (size_t i = first; i < out.size(); ++i) {
        out[i].min += by;
        out[i].max += by;
    }
}

void LayOut(std::string_view text, float fontSize, Color color, Rect rect, TextAlignment alignment, bool wrap,
            float pixelsPerUnit, GlyphAtlas& atlas, std::vector<TextQuad>& out) {
    const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
    const auto snap = [ppu](float v) { return std::round(v * ppu) / ppu; };
    const Font& font = atlas.GetFont();
    constexpr float kTexel = 1.0f / static_cast<float>(GlyphAtlas::kSize);

    const size_t first = out.size();
    size_t lineStart = first;
    float lineWidth = 0.0f;
    float lineSize = 0.0f;
    float blockHeight = 0.0f;
    // Moves the finished line's quads from its own pen and baseline to their place below the lines before it.
    const auto endLine = [&](float sizeInEffect) {
        const float size = lineSize > 0.0f ? lineSize : sizeInEffect;
        const float x = Column(alignment) == 0   ? rect.XMin()
                        : Column(alignment) == 1 ? rect.Center().x - lineWidth * 0.5f
                                                 : rect.XMax() - lineWidth;
        Shift(out, lineStart, {snap(x), -snap(blockHeight + font.Ascender() * size)});
        blockHeight += font.LineHeight() * size;
        lineStart = out.size();
        lineWidth = lineSize = 0.0f;
    };

    GlyphWalker walker(font, text, fontSize, color);
    // The last place on the line where it may break: the walker there, the quads and the line's width before it.
    struct BreakPoint {
        GlyphWalker resume;
        size_t quads;
        float width;
        float size;
    };
    std::optional<BreakPoint> breakPoint;
    GlyphWalker before = walker;
    bool afterCjk = false;
    const bool wraps = wrap && rect.width > 0.0f;
    // The raster size changes only at size tags: worked out again only when the size does.
    float rasterFor = -1.0f;
    int pixels = 0;
    float unit = 0.0f;  // layout units per glyph pixel
    while (true) {
        if (wraps) before = walker;
        if (!walker.Next()) break;
        if (walker.AtLineBreak()) {
            endLine(walker.Size());
            breakPoint.reset();
            afterCjk = false;
            continue;
        }
        const float size = walker.Size();
        if (wraps) {
            const char32_t code = walker.Code();
            const bool cjk = BreaksAnywhere(code);
            if (IsSpace(code)) {
                // The line may end before the space; the next starts after it.
                breakPoint = BreakPoint{walker, out.size(), lineWidth, lineSize};
                afterCjk = false;
                continue;
            }
            if ((cjk || afterCjk) && lineWidth > 0.0f) breakPoint = BreakPoint{before, out.size(), lineWidth, lineSize};
            afterCjk = cjk;
            if (walker.PenAfter() > rect.width && breakPoint) {
                out.resize(breakPoint->quads);
                lineWidth = breakPoint->width;
                lineSize = breakPoint->size;
                walker = breakPoint->resume;
                walker.BreakLine();
                breakPoint.reset();
                afterCjk = false;
                endLine(walker.Size());
                continue;
            }
        }
        lineWidth = std::max(lineWidth, walker.PenAfter());
        lineSize = std::max(lineSize, size);
        if (size != rasterFor) {
            rasterFor = size;
            pixels = GlyphRasterSize(size * ppu);
            unit = pixels > 0 ? size / static_cast<float>(pixels) : 0.0f;
        }
        if (pixels < 1) continue;
        const GlyphAtlas::Glyph& glyph = atlas.Find(walker.Face(), walker.Code(), pixels, walker.Bold());
        if (glyph.width == 0 || glyph.rows == 0) continue;
        const Vector2 min{snap(walker.PenX()) + static_cast<float>(glyph.left) * unit,
                          static_cast<float>(glyph.top - glyph.rows) * unit};
        const Vector2 max{min.x + static_cast<float>(glyph.width) * unit, static_cast<float>(glyph.top) * unit};
        out.push_back({min,
                       max,
                       {static_cast<float>(glyph.x) * kTexel, static_cast<float>(glyph.y + glyph.rows) * kTexel},
                       {static_cast<float>(glyph.x + glyph.width) * kTexel, static_cast<float>(glyph.y) * kTexel},
                       walker.GetColor()});
    }
    endLine(walker.Size());

    const float top = Row(alignment) == 0   ? rect.YMax()
                      : Row(alignment) == 1 ? rect.Center().y + blockHeight * 0.5f
                                            : rect.YMin() + blockHeight;
    Shift(out, first, {0.0f, snap(top)});
}

}  // namespace

void LayoutText(std::string_view text, float fontSize, Color color, Rect rect, TextAlignment alignment, bool wrap,
                float pixelsPerUnit, GlyphAtlas& atlas, std::vector<TextQuad>& out) {
    const size_t first = out.size();
    const uint32_t generation = atlas.Generation();
    LayOut(text, fontSize, color, rect, alignment, wrap, pixelsPerUnit, atlas, out);
    if (atlas.Generation() == generation) return;
    out.resize(first);
    LayOut(text, fontSize, color, rect, alignment, wrap, pixelsPerUnit, atlas, out);
}

bool BreaksAnywhere(char32_t code) {
    return (code >= 0x2E80 && code <= 0x9FFF) ||   // CJK radicals, punctuation, kana, ideographs
           (code >= 0xAC00 && code <= 0xD7AF) ||   // Hangul syllables
           (code >= 0xF900 && code <= 0xFAFF) ||   // compatibility ideographs
           (code >= 0xFF00 && code <= 0xFFEF) ||   // full-width forms
           (code >= 0x20000 && code <= 0x3FFFF);  // the ideographs beyond the first plane
}

}  // namespace engine
