// Placing a box collider in the world.
#include "engine/physics/BoxCollider.h"

#include "engine/resources/FieldReader.h"

namespace engine {

void BoxCollider::ReadFields(const FieldReader& fields) {
    Collider::ReadFields(fields);
    fields.Optional("size", size, Vector3::One());
}

WorldShape BoxCollider::PlaceShape(Vector3 worldCenter, Quaternion rotation, Vector3 scale) const {
    return WorldShape::Box(worldCenter, rotation, Vector3::Scale(size, scale) * 0.5f);
}

}  // namespace engine
