// World-space queries of the closed spline: the loop is built in local space and carried through the node.
#include "engine/spline/Spline.h"

#include "engine/scene/Node.h"

namespace engine {

Vector3 Spline::PositionAt(float distance) const {
    return GetNode().TransformPoint(curve.PositionAt(distance));
}

Vector3 Spline::TangentAt(float distance) const {
    // Carried through the node as an offset point, so that a scaled node turns the direction as it bends the loop.
    const Vector3 local = curve.PositionAt(distance);
    const Node& node = GetNode();
    return (node.TransformPoint(local + curve.TangentAt(distance)) - node.TransformPoint(local)).Normalized();
}

void Spline::PoseAt(float distance, Vector3& position, Vector3& tangent) const {
    Vector3 local;
    Vector3 direction;
    curve.PoseAt(distance, local, direction);
    const Node& node = GetNode();
    position = node.TransformPoint(local);
    tangent = (node.TransformPoint(local + direction) - position).Normalized();
}

float Spline::NearestDistance(Vector3 worldPosition) const {
    return curve.NearestDistance(GetNode().InverseTransformPoint(worldPosition));
}

}  // namespace engine
