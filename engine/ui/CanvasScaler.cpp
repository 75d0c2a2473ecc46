// The scale factor of a canvas for a screen size.
#include "engine/ui/CanvasScaler.h"

#include <algorithm>

#include "engine/resources/FieldReader.h"

namespace engine {

// Reads the scaling settings, with defaults for absent fields, and turns them into a factor for a
// given screen size.
void CanvasScaler::ReadFields(const FieldReader& fields) {
    fields.Optional("uiScaleMode", uiScaleMode, ScaleMode::ScaleWithScreenSize);
    fields.Optional("referenceResolution", referenceResolution, Vector2{750.0f, 1334.0f});
    fields.Optional("scaleFactor", scaleFactor, 1.0f);
}

// With a 750 by 1334 reference, a 1500 by 1334 screen gives min(2, 1) = 1. Both reference sides
// must be non-zero.
float CanvasScaler::ScaleFactor(float screenWidth, float screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    return std::min(screenWidth / referenceResolution.x, screenHeight / referenceResolution.y);
}

}  // namespace engine
