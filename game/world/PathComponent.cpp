// The track's spline on a circle of the drawn radius.
#include "game/world/PathComponent.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/resources/FieldReader.h"
#include "engine/scene/Node.h"

namespace ringmerge {

namespace {
constexpr size_t kControlPoints = 4;
constexpr size_t kMinRings = 3;
}  // namespace

// The number of rings is checked only when the list was read.
void PathComponent::ReadFields(const engine::FieldReader& fields) {
    fields.Optional("radius", radius, 1.0f);
    if (fields.Get("sizeUpRadius", sizeUpRadius) && sizeUpRadius.size() < kMinRings)
        fields.Field("sizeUpRadius").Error("needs at least three ring radii");
}

// Must run before ShowPath, which needs both the spline and its four control points.
void PathComponent::Awake() {
    engine::Spline* own = GetNode().GetComponent<engine::Spline>();
    spline = own ? own : &GetNode().AddComponent<engine::Spline>();
    spline->SetControlPointCount(kControlPoints);
}

// Sets only the drawn radius and leaves the ring's own alone. A radius of 2 gives the points (0,
// 0, 2), (2, 0, 0), (0, 0, -2) and (-2, 0, 0); the refresh waits until all four are in place.
void PathComponent::ShowPath(float showRadius) {
    CurrentRadius = showRadius;
    for (size_t i = 0; i < kControlPoints; ++i) {
        const float angle = 90.0f * static_cast<float>(i) * engine::Mathf::Deg2Rad;
        spline->SetControlPoint(i, {std::sin(angle) * showRadius, 0.0f, std::cos(angle) * showRadius});
    }
    spline->Refresh();
}

}  // namespace ringmerge
