// World-space queries of the closed spline: the loop is built in local space and carried through the node.
#include "engine/spline/Spline.h"

#include "engine/scene/Node.h"

namespace engine {

Vector3 Spline::PositionAt(float distance) const {
    return GetNode().TransformPoint(curve.PositionAt(distance));
}

Vector3 Spline::TangentAt(float distance) const {
    Vector3 position;
    Vector3 tangent;
    PoseAt(distance, position, tangent);
    return tangent;
}

void Spline::PoseAt(float distance, Vector3& position, Vector3& tangent) const {
    PosesAt({&distance, 1}, {&position, 1}, {&tangent, 1});
}

void Spline::PosesAt(std::span<const float> distances, std::span<Vector3> positions,
                     std::span<Vector3> tangents) const {
    curve.PosesAt(distances, positions, tangents);
    const Node& node = GetNode();
    const size_t n = distances.size();
    if (node.LocalIsWorld()) {
        // Under an identity hierarchy the curve's answers are the world ones: the point as TransformPoint gives it
        // there (the zero origin added, which only turns a negative zero positive), and the unit direction itself.
        for (Vector3& position : positions.first(n))
            position = Vector3::Zero() + position;
        return;
    }
    // Otherwise the direction is carried through the node as an offset point, so that a scaled node turns the
    // direction as it bends the loop.
    for (size_t i = 0; i < n; ++i) {
        const Vector3 local = positions[i];
        positions[i] = node.TransformPoint(local);
        tangents[i] = (node.TransformPoint(local + tangents[i]) - positions[i]).Normalized();
    }
}

float Spline::NearestDistance(Vector3 worldPosition) const {
    return curve.NearestDistance(GetNode().InverseTransformPoint(worldPosition));
}

}  // namespace engine
