// The authored content of texts and their measured width.
#include "engine/ui/Text.h"

#include "engine/resources/FieldReader.h"
#include "engine/ui/Font.h"

namespace engine {

void Text::ReadFields(const FieldReader& fields) {
    fields.Optional("text", text, std::string());
    fields.Optional("fontSize", fontSize, 30);
    fields.Optional("raycastTarget", raycastTarget, true);
    measured = false;
}

float Text::RenderedWidth() const {
    if (!measured) {
        renderedWidth = Font::Default().MeasureWidth(text, static_cast<float>(fontSize));
        measured = true;
    }
    return renderedWidth;
}

}  // namespace engine
