// A sphere collider; its radius grows with the largest axis of the node's lossy scale.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Copyable.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider& other) : Collider(other), radius(other.radius) {}
    ENGINE_COPYABLE(SphereCollider)
    // Templates author "radius" besides the collider's fields.
    void ReadFields(const FieldReader& fields) override;

    float Radius() const { return radius; }
    void SetRadius(float value) {
        radius = value;
        TouchShape();
    }

protected:
    WorldShape PlaceShape(Vector3 worldCenter, Quaternion rotation, Vector3 scale) const override;

private:
    float radius = 0.5f;
};

}  // namespace engine
