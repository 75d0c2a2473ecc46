// A pointer ray for UI hit tests: a screen point seen through a camera, carried down the hierarchy from one node's
// space into its children's one level at a time, and crossed with a rectangle's plane (z = 0 in its node's space).
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class Node;

struct UiRay {
    Vector3 origin{};
    Vector3 direction = Vector3::Forward();

    // The world ray through `screenPoint`; without a camera, screen pixels are world units looking along +z.
    static UiRay FromScreen(Vector2 screenPoint, const Camera* camera);
    // This ray (in the world) in `node`'s own space.
    static UiRay InNodeSpace(const UiRay& world, const Node& node);
    // This ray (in the parent's space) in `child`'s own space; false for a child scaled to nothing on an axis.
    bool IntoChild(const Node& child, UiRay& out) const;
    // Where the ray crosses z = 0 ahead of its origin; false when it runs parallel or the plane lies behind.
    bool PlanePoint(Vector2& point) const;
};

}  // namespace engine
