// The closed track of the world: a round spline through four control points on a circle about the node, and the
// radius of each ring the track can widen to.
#pragma once

#include <vector>

#include "engine/scene/Copyable.h"
#include "engine/spline/Spline.h"
#include "game/core/AutoBindComponent.h"

namespace ringmerge {

class PathComponent : public AutoBindComponent {
public:
    // Radius of the current ring.
    float radius = 1.0f;
    // Radius of each ring, smallest first; at least three.
    std::vector<float> sizeUpRadius;
    // The spline on this node, added when the node has none.
    engine::Ref<engine::Spline> spline;
    // Radius drawn now; behind `radius` while the track grows.
    float CurrentRadius = 0.0f;

    ENGINE_COPYABLE(PathComponent)
    void ReadFields(const engine::FieldReader& fields) override;
    void Awake() override;

    // Puts control point i at (sin(90 i) r, 0, cos(90 i) r) and refreshes the spline.
    void ShowPath(float showRadius);
};

}  // namespace ringmerge
