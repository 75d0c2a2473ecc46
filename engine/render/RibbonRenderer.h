// A flat band drawn along the closed spline on the same node, a little above it: the track of the world. It follows
// the spline as it changes (a track that widens redraws at its new size). Templates author "width", "lift", "color"
// and "edgeColor" (the rims, a tenth of the width each side).
#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Copyable.h"

namespace engine {

class RibbonRenderer : public Component {
public:
    RibbonRenderer() : Component(DrawnKind::Ribbon) {}
    float width = 2.0f;
    float lift = 0.02f;
    Color color{0.45f, 0.42f, 0.4f, 1.0f};
    Color edgeColor{0.95f, 0.95f, 0.9f, 1.0f};

    ENGINE_COPYABLE(RibbonRenderer)
    void ReadFields(const FieldReader& fields) override;
};

}  // namespace engine
