// Placing a box collider in the world.
#include "engine/physics/BoxCollider.h"

namespace engine {

WorldShape BoxCollider::PlaceShape(Vector3 worldCenter, Quaternion rotation, Vector3 scale) const {
    return WorldShape::Box(worldCenter, rotation, Vector3::Scale(size, scale) * 0.5f);
}

}  // namespace engine
