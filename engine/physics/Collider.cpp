// Joining the physics world and placing a collider's shape by its node's transform.
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/FieldReader.h"
#include "engine/scene/Node.h"

namespace engine {

void Collider::ReadFields(const FieldReader& fields) {
    fields.Optional("isTrigger", isTrigger, false);
    fields.Optional("center", center, Vector3::Zero());
    TouchShape();
}

WorldShape Collider::ComputeWorldShape() const {
    std::optional<Vector3> unused;
    return ComputeWorldShape(nullptr, unused);
}

WorldShape Collider::ComputeWorldShape(const Node* followed, std::optional<Vector3>& offsetAtFollowed) const {
    // One walk to the root gathers the center's world point, the world rotation and the lossy scale.
    Vector3 point = center;
    Quaternion rotation = Quaternion::Identity();
    Vector3 scale = Vector3::One();
    // Most nodes on the way have no rotation of their own; skipping those saves most of the work.
    for (const Node* n = &GetNode(); n; n = n->Parent()) {
        const Quaternion local = n->LocalRotation();
        Vector3 offset = Vector3::Scale(n->LocalScale(), point);
        if (local != Quaternion::Identity()) {
            offset = local * offset;
            rotation = local * rotation;
        }
        if (n == followed) offsetAtFollowed = offset;
        point = n->LocalPosition() + offset;
        scale = Vector3::Scale(n->LocalScale(), scale);
    }
    return PlaceShape(point, rotation, scale);
}

void Collider::SetTrigger(bool value) {
    if (isTrigger == value) return;
    isTrigger = value;
    TouchShape();
}

void Collider::OnPlacementChanged() {
    if (world) world->MarkMoved(proxySlot);
}

void Collider::OnEnable() {
    if (PhysicsWorld* found = PhysicsWorld::Find(GetScene())) found->AddCollider(*this);
}

void Collider::OnDisable() {
    if (world) world->RemoveCollider(*this);
}

}  // namespace engine
