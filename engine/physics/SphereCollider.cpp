// Placing a sphere collider in the world.
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/FieldReader.h"

namespace engine {

// Reads the authored radius and turns it, with the node's scale, into a world sphere.
void SphereCollider::ReadFields(const FieldReader& fields) {
    Collider::ReadFields(fields);
    fields.Optional("radius", radius, 0.5f);
}

WorldShape SphereCollider::PlaceShape(Vector3 worldCenter, Quaternion, Vector3 scale) const {
    // Absolute values keep mirrored axes positive: scale (-3, 1, 2) with radius 0.5 gives 1.5.
    const float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return WorldShape::Sphere(worldCenter, radius * largest);
}

}  // namespace engine
