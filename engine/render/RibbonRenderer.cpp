// Reading an authored track band.
#include "engine/render/RibbonRenderer.h"

#include "engine/resources/FieldReader.h"

namespace engine {

// Reads the band's width, lift and colours, with the same defaults as the members, then reports a
// width of 0 or less as an error.
void RibbonRenderer::ReadFields(const FieldReader& fields) {
    fields.Optional("width", width, 2.0f);
    fields.Optional("lift", lift, 0.02f);
    fields.Optional("color", color, Color{0.45f, 0.42f, 0.4f, 1.0f});
    fields.Optional("edgeColor", edgeColor, Color{0.95f, 0.95f, 0.9f, 1.0f});
    if (width <= 0.0f) fields.Field("width").Error("must be above 0");
}

}  // namespace engine
