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
    Vector3 local;
    Vector3 direction;
    curve.PoseAt(distance, local, direction);
    const Node& node = GetNode();
    position = node.TransformPoint(local);
    // Under an identity hierarchy the curve's unit direction is the world one. Otherwise it is carried through the
    // node as an offset point, so that a scaled node turns the direction as it bends the loop.
    tangent = node.LocalIsWorld() ? direction : (node.TransformPoint(local + direction) - position).Normalized();
}

float Spline::NearestDistance(Vector3 worldPosition) const {
    return curve.NearestDistance(GetNode().InverseTransformPoint(worldPosition));
}

}  // namespace engine
