// The authored content of texts and their measured width.
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/resources/FieldReader.h"
#include "engine/text/Format.h"
#include "engine/ui/Font.h"

namespace engine {
namespace {

// Loads a text's authored fields and works out how wide it draws and at what size it fits.
// ReadFields fills in defaults and drops the cached width; RenderedWidth measures again on the
// next request, and SizeToFit scales the font size from that width.
void ReadAlignment(const FieldReader& fields, TextAlignment& out) {
    std::string name;
    if (!fields.Optional("alignment", name, std::string(kTextAlignmentNames[4]))) return;
    for (size_t i = 0; i < kTextAlignmentNames.size(); ++i)
        if (name == kTextAlignmentNames[i]) {
            // The cast relies on the names being in the enumeration's order: index 7 is
            // LowerCenter in both.
            out = static_cast<TextAlignment>(i);
            return;
        }
    fields.Field("alignment")
        .Error(Format("is \"{0}\", not one of UpperLeft, UpperCenter, UpperRight, MiddleLeft, "
                      "MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight",
                      name));
}

}  // namespace

void Text::ReadFields(const FieldReader& fields) {
    fields.Optional("text", text, std::string());
    fields.Optional("fontSize", fontSize, 30);
    fields.Optional("color", color, Color::White());
    fields.Optional("raycastTarget", raycastTarget, true);
    fields.Optional("wrap", wrap, true);
    fields.Optional("bestFit", bestFit, false);
    fields.Optional("minSize", minSize, 10);
    ReadAlignment(fields, alignment);
    // The fields above are written without the setters, so the cached width has to be dropped
    // here.
    measured = false;
}

float Text::RenderedWidth() const {
    if (!measured) {
        renderedWidth = Font::Default().MeasureWidth(text, static_cast<float>(fontSize));
        measured = true;
    }
    return renderedWidth;
}

// With size 30 and a rendered width of 300, a width of 200 gives 20, while 50 gives 5, raised to a
// minSize of 10. The floor is capped at fontSize, so a text of size 8 is not enlarged to 10.
float Text::SizeToFit(float width) const {
    const auto size = static_cast<float>(fontSize);
    const float rendered = RenderedWidth();
    if (!bestFit || rendered <= width || rendered <= 0.0f) return size;
    // The width grows with the size, kerning and all.
    return std::max(size * width / rendered, static_cast<float>(std::min(minSize, fontSize)));
}

}  // namespace engine
