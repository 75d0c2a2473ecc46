// The closed spline component: control points in its node's local space and the round loop through them (see
// CurveShape::Round), asked for by distance along the loop. The track of the merge world is one of these.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/spline/SplineCurve.h"

namespace engine {

class Spline final : public Component {
public:
    // Samples per segment of the arc-length table; read by Refresh.
    int samplesPerSegment = 32;

    size_t ControlPointCount() const { return controlPoints.size(); }
    // Resizes the point list; new points start at the local origin. Call Refresh afterwards.
    void SetControlPointCount(size_t count) { controlPoints.resize(count); }
    Vector3 ControlPoint(size_t index) const { return controlPoints.at(index); }
    // Moves a point in the node's local space; the loop follows at the next Refresh.
    void SetControlPoint(size_t index, Vector3 localPosition) { controlPoints.at(index) = localPosition; }
    // Rebuilds the loop and its length table from the control points. Allocates nothing while the point count
    // stays what it was at the previous Refresh.
    void Refresh() { curve.Build(controlPoints, true, CurveShape::Round, samplesPerSegment); }

    // Distances and the length are in the node's local units (the same as world units on an unscaled node) and
    // wrap around the loop.
    float Length() const { return curve.Length(); }
    Vector3 PositionAt(float distance) const;
    // Unit direction of travel, in world space.
    Vector3 TangentAt(float distance) const;
    // PositionAt and TangentAt together, as placing a node on the loop needs them, for one look-up.
    void PoseAt(float distance, Vector3& position, Vector3& tangent) const;
    // PoseAt at each of `distances`, into the entries of the same index of `positions` and `tangents` (at least as
    // many): the same answers to the bit, for less than asking one by one.
    void PosesAt(std::span<const float> distances, std::span<Vector3> positions, std::span<Vector3> tangents) const;
    float NearestDistance(Vector3 worldPosition) const;
    const SplineCurve& Curve() const { return curve; }

private:
    std::vector<Vector3> controlPoints;
    SplineCurve curve;
};

}  // namespace engine
