// Text layout for drawing: a marked-up text placed in a rectangle as one textured quad per glyph from the glyph atlas,
// with the very advances the text is measured with.
#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextAlignment.h"

namespace engine {

// A glyph to draw: its box in the rectangle's space (y up) and its texels in the atlas. uvMin is the atlas corner
// at `min`; atlas rows run top-down (v = row / size), so uvMin.y > uvMax.y.
struct TextQuad {
    Vector2 min, max;
    Vector2 uvMin, uvMax;
    Color color;
};

// Lays `text` out in `rect` and appends its quads to `out`, which allocates nothing once its capacity suffices.
// Lines break at '\n' and, with `wrap`, where a line would run past the rectangle's width: after the last space
// that keeps it inside, or before or after a CJK character (a word longer than the width stays whole). They stand
// the UI face's line height apart at the largest size on them; each line is aligned on its own, the block of lines
// as a whole. `pixelsPerUnit` is screen pixels per layout unit: glyphs are rasterised at
// round(size * pixelsPerUnit) pixels (above 48 pixels, at the nearest of sizes about a tenth apart, at most 128) and their quads
// scaled back, so text stays sharp at any canvas scale and an animated scale reuses its rasters, and glyph
// positions snap to whole screen pixels from the rectangle's corner. Every quad appended refers to the atlas's current
// generation (a text that fills the atlas midway is laid out again into the fresh one).
// The pixel size glyphs of `exact` screen pixels are rasterised at: a text whose scale animates (a floating text
// growing in) then reuses a few rasters instead of making new ones in every frame.
int GlyphRasterSize(float exact);

void LayoutText(std::string_view text, float fontSize, Color color, Rect rect, TextAlignment alignment, bool wrap,
                float pixelsPerUnit, GlyphAtlas& atlas, std::vector<TextQuad>& out);

// Whether a line may break on either side of `code` without a space: the CJK ideographs, kana, Hangul and their
// punctuation.
bool BreaksAnywhere(char32_t code);

}  // namespace engine
