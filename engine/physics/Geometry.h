// The shapes of colliders placed in the world and the tests between them: overlap with a contact, ray entry,
// and world bounds. Pure functions over values, shared by the fixed step and the queries.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Bounds.h"

namespace engine {

enum class ShapeKind : uint8_t { Sphere, Box };

// A sphere (center, radius) or an oriented box (center, unit axes, half extents along them), in world space.
struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    Vector3 center;
    float radius = 0.0f;
    Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    float halfExtents[3] = {0.0f, 0.0f, 0.0f};

    static WorldShape Sphere(Vector3 center, float radius);
    static WorldShape Box(Vector3 center, Quaternion rotation, Vector3 halfExtents);
};

// Where two shapes touch. `normal` is the unit direction from the first shape towards the second (the way the
// second would be pushed out) and `depth` how far they overlap along it. `point` lies midway between the deepest
// points of the two shapes when a sphere is involved, and at the mean of the corners of each box inside the other
// for two boxes.
struct ShapeContact {
    Vector3 point;
    Vector3 normal;
    float depth = 0.0f;
};

struct RayEntry {
    float distance = 0.0f;
    Vector3 point;
    Vector3 normal;
};

Bounds BoundsOf(const WorldShape& shape);

// The contact of two overlapping shapes; none when they are apart. Boxes are tested as oriented boxes.
std::optional<ShapeContact> Collide(const WorldShape& a, const WorldShape& b);

// Where a ray from `origin` along the unit `direction` enters the shape within `maxDistance`. A ray that starts
// inside the shape does not hit it.
std::optional<RayEntry> RayEnter(const WorldShape& shape, Vector3 origin, Vector3 direction, float maxDistance);

}  // namespace engine
