// UTF-8 decoding, rich-text tags and pen advance of a walked text.
#include "engine/ui/GlyphWalker.h"

#include <charconv>

#include "engine/text/FloatChars.h"

namespace engine {
namespace {

// Decodes one UTF-8 sequence at `i`, advancing it; malformed bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view text, size_t& i) {
    // The caller guarantees `i` is inside the text. This byte is consumed whatever follows, so a
    // bad lead costs one byte and the walk still moves on.
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) > text.size()) return U'\uFFFD';
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three further
    // bytes. E2 82 AC starts as 0x02, becomes 0x82, then 0x20AC.
    char32_t code = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k)
        code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    return code;
}

// The length of a rich-text tag starting at `i` ("<b>", "</size>", "<color=#fff>"), 0 when none starts there.
size_t TagLength(std::string_view text, size_t i) {
    if (text[i] != '<') return 0;
    size_t j = i + 1;
    if (j < text.size() && text[j] == '/') ++j;
    const size_t nameStart = j;
    while (j < text.size() && ((text[j] >= 'a' && text[j] <= 'z') || (text[j] >= 'A' && text[j] <= 'Z')))
        ++j;
    // A letter must follow the bracket or slash, so "<3" stays text.
    if (j == nameStart) return 0;
    const size_t close = text.find('>', j);
    // Another '<' before the '>' means this one opens no tag: in "<b <b>" only the second does.
    if (close == std::string_view::npos || text.find('<', j) < close) return 0;
    return close + 1 - i;
}

// A colour tag's value: "#RRGGBB", "#RRGGBBAA" or a name, optionally in double quotes; false when it is none.
bool ParseColor(std::string_view value, Color& out) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNamed[] = {
        {"white", {1.0f, 1.0f, 1.0f, 1.0f}},
        {"black", {0.0f, 0.0f, 0.0f, 1.0f}},
        {"red", {1.0f, 0.0f, 0.0f, 1.0f}},
        {"green", {0.0f, 128.0f / 255.0f, 0.0f, 1.0f}},
        {"blue", {0.0f, 0.0f, 1.0f, 1.0f}},
        {"yellow", {1.0f, 1.0f, 0.0f, 1.0f}},
        {"orange", {1.0f, 165.0f / 255.0f, 0.0f, 1.0f}},
    };
    for (const Named& named : kNamed)
        if (value == named.name) {
            out = named.color;
            return true;
        }
    if (value.empty() || value[0] != '#' || (value.size() != 7 && value.size() != 9)) return false;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Seven characters give three rounds and nine give four, so "#RRGGBB" keeps alpha 1.
    for (size_t c = 0; c * 2 + 1 < value.size(); ++c) {
        unsigned byte = 0;
        const char* first = value.data() + 1 + c * 2;
        const auto [end, error] = std::from_chars(first, first + 2, byte, 16);
        // from_chars stops at the first non-hex character, so "#1g0000" is caught by `end`. `out`
        // is untouched on failure.
        if (error != std::errc() || end != first + 2) return false;
        channels[c] = static_cast<float>(byte) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace

GlyphWalker::GlyphWalker(const Font& font, std::string_view text, float fontSize, Color color)
    : font(&font), text(text) {
    // Slot 0 holds the text's own style and is never popped, which leaves seven nested tags per
    // stack.
    sizes[0] = fontSize;
    colors[0] = color;
}

void GlyphWalker::ReadTag(std::string_view body) {
    if (body.starts_with("size=")) {
        if (sizeDepth + 1 == kMaxDepth) return;
        float size = sizes[sizeDepth];
        FloatFromChars(body.data() + 5, body.data() + body.size(), size);
        sizes[++sizeDepth] = size;
    } else if (body == "/size") {
        if (sizeDepth > 0) --sizeDepth;
    } else if (body.starts_with("color=")) {
        if (colorDepth + 1 == kMaxDepth) return;
        Color color = colors[colorDepth];
        // An unreadable colour still pushes the current one, so its closing tag has something to
        // pop. Only a parsed colour is multiplied, since an inherited one already carries the
        // text's alpha: 0.5 under a tag alpha of 0.5 gives 0.25.
        if (ParseColor(body.substr(6), color)) color.a *= colors[0].a;
        colors[++colorDepth] = color;
    } else if (body == "/color") {
        if (colorDepth > 0) --colorDepth;
    } else if (body == "b") {
        ++boldDepth;
    } else if (body == "/b") {
        if (boldDepth > 0) --boldDepth;
    }
}

bool GlyphWalker::Next() {
    while (next < text.size()) {
        if (const size_t tag = TagLength(text, next)) {
            // Strips the brackets: "<size=20>" has length 9 and leaves the 7 characters "size=20".
            ReadTag(text.substr(next + 1, tag - 2));
            next += tag;
            continue;
        }
        code = NextCodePoint(text, next);
        lineBreak = code == U'\n';
        glyph = &font->Find(code);
        if (lineBreak) {
            // Resetting before returning makes both pen positions read 0 at a break and stops
            // kerning across lines.
            BreakLine();
            return true;
        }
        const float size = sizes[sizeDepth];
        // Kerning moves the pen before `penBefore` is taken, so it shifts this glyph itself. At
        // size 20 with pen 12, kerning -0.05 and advance 0.6, the glyph stands at 11 and the pen
        // ends at 23. Tags leave `previous` alone, so pairs kern across them.
        if (previous) pen += font->Kerning(*previous, *glyph) * size;
        penBefore = pen;
        pen += glyph->advance * size;
        previous = glyph;
        return true;
    }
    // Trailing tags have been read by now, so the style may have changed while the glyph and pen
    // remain those of the last step.
    return false;
}

}  // namespace engine
