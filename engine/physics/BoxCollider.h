// A box collider: an oriented box of `size` in the node's local axes, scaled by the node's lossy scale. Under a
// non-uniformly scaled ancestor that is turned against it the box stays a box (no skew).
#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Copyable.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider& other) : Collider(other), size(other.size) {}
    ENGINE_COPYABLE(BoxCollider)
    // Templates author "size" besides the collider's fields.
    void ReadFields(const FieldReader& fields) override;

    Vector3 Size() const { return size; }
    void SetSize(Vector3 value) {
        size = value;
        TouchShape();
    }

protected:
    WorldShape PlaceShape(Vector3 worldCenter, Quaternion rotation, Vector3 scale) const override;

private:
    Vector3 size = Vector3::One();
};

}  // namespace engine
