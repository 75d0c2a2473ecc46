// The base of collider components: a shape on a node, solid or a trigger, placed by the node's world transform
// (lossy scale included). It takes part in its scene's physics world while live.
#pragma once

#include <optional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Geometry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/PlacementWatcher.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component, private PlacementWatcher {
public:
    // A trigger reports overlaps (ITriggerListener) and never blocks; a solid collider reports collisions.
    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value);
    // The shape's center in the node's local space.
    Vector3 Center() const { return center; }
    void SetCenter(Vector3 value) {
        center = value;
        TouchShape();
    }

    // The body this collider moves with: the nearest live rigid body on its node or an ancestor. It is found when
    // the collider or a body becomes live, so a collider moved under another body while live keeps the old one
    // until either is re-enabled. Null without a body, and while the collider takes no part in a world.
    Rigidbody* AttachedRigidbody() const { return attachedBody; }

    // The shape and its axis-aligned bounds as the node is placed now.
    WorldShape ComputeWorldShape() const;
    Bounds GetBounds() const { return BoundsOf(ComputeWorldShape()); }

    void OnEnable() final;
    void OnDisable() final;
    // Templates author "isTrigger" and "center"; the shapes read their own size after these.
    void ReadFields(const FieldReader& fields) override;

protected:
    Collider() = default;
    // A copy has the authored shape and none of the world or body of the original.
    Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger), center(other.center) {}

    // Marks the shape's own settings as changed, so the world places it again.
    void TouchShape() { OnPlacementChanged(); }
    // The shape in world space, given where the center lands and the node's world rotation and lossy scale.
    virtual WorldShape PlaceShape(Vector3 worldCenter, Quaternion rotation, Vector3 scale) const = 0;

private:
    friend class PhysicsWorld;

    // The shape as placed now, and, when the walk to the root passes `followed`, what it added to that node's local
    // position on the way to the shape's center. While nothing changes but that node's local position, and every
    // node above it sits at the identity, the center is that position plus the offset (plus a positive zero for
    // the nodes above, which only turns a negative zero positive), to the bit, and the rest of the shape stays.
    WorldShape ComputeWorldShape(const Node* followed, std::optional<Vector3>& offset) const;

    void OnPlacementChanged() override;

    bool isTrigger = false;
    Vector3 center;
    Rigidbody* attachedBody = nullptr;
    PhysicsWorld* world = nullptr;
    uint32_t proxySlot = 0;  // the world's record of it, while in a world
};

}  // namespace engine
