// How many screen pixels one canvas unit takes: a constant factor, or one scaled with the screen against a reference
// resolution, matched by "expand" (the whole reference always fits: min of the two axis ratios).
#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Copyable.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
public:
    ENGINE_COPYABLE(CanvasScaler)
    void ReadFields(const FieldReader& fields) override;

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{750.0f, 1334.0f};
    // The factor of ConstantPixelSize.
    float scaleFactor = 1.0f;

    float ScaleFactor(float screenWidth, float screenHeight) const;
};

}  // namespace engine
