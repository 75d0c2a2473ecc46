// Walks a marked-up text glyph by glyph as the UI font places it: tags read into the style in effect, the pen moved
// by the font's advances and kerning. Measuring and layout both walk texts with it, so they agree on every position.
#pragma once

#include <string_view>

#include "engine/math/Color.h"
#include "engine/ui/Font.h"

namespace engine {

class GlyphWalker {
public:
    // Rich-text tags: <b>, <size=N>, <color=#RRGGBB>, <color=#RRGGBBAA> and <color=name> (white, black, red, green,
    // blue, yellow, orange), each closed by its </...>; a tag colour keeps the text's own alpha as a factor. Other
    // tags are skipped; a '<' that starts no tag is text.
    GlyphWalker(const Font& font, std::string_view text, float fontSize, Color color = Color::White());

    // Steps to the next glyph or line break, reading the tags before it; false at the end of the text.
    bool Next();
    // Starts a new line here, as a '\n' would: the next glyph stands at pen 0. Copies of a walker resume from
    // where they were copied, so a layout can go back to a place where a line may break.
    void BreakLine() {
        pen = penBefore = 0.0f;
        previous = nullptr;
    }

    // The step is a '\n': the next glyph starts a new line at pen 0.
    bool AtLineBreak() const { return lineBreak; }
    char32_t Code() const { return code; }
    Font::FaceId Face() const { return glyph->face; }
    // Where the glyph's pen stands (kerning applied), and where it stands after it, from the line's start.
    float PenX() const { return penBefore; }
    float PenAfter() const { return pen; }
    // The style in effect for the glyph (at a line break: for the next one).
    float Size() const { return sizes[sizeDepth]; }
    bool Bold() const { return boldDepth > 0; }
    Color GetColor() const { return colors[colorDepth]; }

private:
    static constexpr int kMaxDepth = 8;

    void ReadTag(std::string_view body);

    const Font* font;
    std::string_view text;
    size_t next = 0;
    float sizes[kMaxDepth] = {};
    Color colors[kMaxDepth] = {};
    int sizeDepth = 0;
    int colorDepth = 0;
    int boldDepth = 0;
    char32_t code = 0;
    const Font::GlyphInfo* glyph = nullptr;
    const Font::GlyphInfo* previous = nullptr;  // on the line, for kerning
    float pen = 0.0f;
    float penBefore = 0.0f;
    bool lineBreak = false;
};

}  // namespace engine
