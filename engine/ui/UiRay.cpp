// Building UI rays and moving them between node spaces.
#include "engine/ui/UiRay.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"

namespace engine {

// Turns a pointer position into a ray and carries it through node spaces to a rectangle's plane.
// Directions are not normalised: each space change maps the ray linearly, so a given distance
// factor marks the same point in every space.
UiRay UiRay::FromScreen(Vector2 screenPoint, const Camera* camera) {
    if (!camera) return {{screenPoint.x, screenPoint.y, 0.0f}, Vector3::Forward()};
    const Node& eye = camera->GetNode();
    if (camera->orthographic) return {camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f}), eye.Forward()};
    const Vector3 origin = eye.Position();
    return {origin, camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 1.0f}) - origin};
}

UiRay UiRay::InNodeSpace(const UiRay& world, const Node& node) {
    const Vector3 origin = node.InverseTransformPoint(world.origin);
    // Transforming a second point and subtracting cancels the node's translation, which must not
    // affect a direction.
    return {origin, node.InverseTransformPoint(world.origin + world.direction) - origin};
}

bool UiRay::IntoChild(const Node& child, UiRay& out) const {
    const Vector3 scale = child.LocalScale();
    if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f) return false;
    // Undoes the child's position, then rotation, then scale, the reverse of how they are applied.
    // With position 10 and scale 2, an unrotated origin x of 14 becomes 2.
    Vector3 o = origin - child.LocalPosition();
    Vector3 d = direction;
    // Most UI nodes are neither turned nor scaled; those steps are skipped then, as in node transforms.
    if (const Quaternion rotation = child.LocalRotation(); rotation != Quaternion::Identity()) {
        const Quaternion inverse = Quaternion::Inverse(rotation);
        o = inverse * o;
        d = inverse * d;
    }
    if (scale != Vector3::One()) {
        o = {o.x / scale.x, o.y / scale.y, o.z / scale.z};
        d = {d.x / scale.x, d.y / scale.y, d.z / scale.z};
    }
    out = {o, d};
    return true;
}

bool UiRay::PlanePoint(Vector2& point) const {
    if (std::fabs(direction.z) < 1e-9f) return false;
    // Origin z -10 and direction z 2 give t = 5.
    const float t = -origin.z / direction.z;
    if (t < 0.0f) return false;
    point = {origin.x + direction.x * t, origin.y + direction.y * t};
    return true;
}

}  // namespace engine
