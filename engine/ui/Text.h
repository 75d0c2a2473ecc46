// UI texts: a plain text element, and a rich one whose content may carry markup tags. Both hold their content, font
// size, colour and alignment, and measure their rendered width with the UI font. A text wraps its lines to its
// rectangle's width unless told not to, and one that fits its best draws smaller, down to a least size, when it is
// wider than its rectangle. Templates author "text", "fontSize", "color" ([r, g, b] or [r, g, b, a], white when
// absent), "alignment" (one of the nine TextAlignment names, MiddleCenter when absent), "wrap" (true when absent),
// "bestFit" (false when absent) and "minSize" (10 when absent).
#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Copyable.h"
#include "engine/ui/TextAlignment.h"

namespace engine {

class Text : public Component {
public:
    ENGINE_COPYABLE(Text)
    void ReadFields(const FieldReader& fields) override;

    const std::string& GetText() const { return text; }
    // Writes only when the content changes, so an unchanged refresh allocates nothing.
    void SetText(std::string_view value) {
        if (text == value) return;
        text.assign(value);
        measured = false;
    }
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    int FontSize() const { return fontSize; }
    void SetFontSize(int value) {
        if (fontSize == value) return;
        fontSize = value;
        measured = false;
    }
    bool raycastTarget = true;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wrap = true;
    bool bestFit = false;
    int minSize = 10;

    // The width the content takes when drawn, tags left out; measured again only after a change.
    float RenderedWidth() const;
    // The size it draws at in a rectangle `width` wide: its font size, or for a best fit wider than that the size
    // at which it fits (never below minSize).
    float SizeToFit(float width) const;

private:
    std::string text;
    Color color = Color::White();
    int fontSize = 30;
    mutable float renderedWidth = 0.0f;
    mutable bool measured = false;
};

class RichText : public Text {
public:
    ENGINE_COPYABLE(RichText)
};

}  // namespace engine
