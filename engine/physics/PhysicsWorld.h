// One scene's physics: its live rigid bodies and colliders, the fixed step that moves bodies and finds contacts,
// and ray queries. Pairs are found by sort and sweep over x, walking colliders with a body against each other and
// against static ones, never static against static: a static collider costs one placement per step.
//
// Contact rules: a pair counts only when at least one side belongs to a rigid body (kinematic or asleep
// included); colliders of one body never pair; the layer-pair switch (Physics) applies to every pair. A pair
// with a trigger raises trigger callbacks. Two solid colliders raise OnCollisionEnter when at least one belongs to
// an awake dynamic body; such a body loses its velocity into the other collider and is pushed out of it (static
// and kinematic colliders do not move; two dynamic bodies share the push by mass). No bounce, friction or spin.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/Physics.h"

namespace engine {

class Collider;
class Rigidbody;
class Scene;

class PhysicsWorld {
public:
    static constexpr Vector3 DefaultGravity{0.0f, -9.81f, 0.0f};

    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The scene's world, made on the first call: the scene keeps it and steps it in its fixed-step phase, and the
    // bodies and colliders already live in the scene join it. Later calls return the same world.
    static PhysicsWorld& Attach(Scene& scene);
    static PhysicsWorld* Find(const Scene& scene);

    Vector3 Gravity() const { return gravity; }
    void SetGravity(Vector3 value) { gravity = value; }

    // One fixed step of `step` seconds: bodies move, colliders are placed, contacts are found and answered, and
    // the callbacks run.
    void Step(float step);

    // The nearest collider (triggers included) of `layerMask` that the ray enters within `maxDistance`, placed as
    // its node is now. Colliders the ray starts inside are not hit.
    std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                                      uint32_t layerMask = Physics::DefaultRaycastLayers) const;

    size_t ColliderCount() const { return proxies.size(); }
    size_t BodyCount() const { return bodies.size(); }

private:
    friend class Collider;
    friend class Rigidbody;

    // A collider as placed at the last step.
    struct Proxy {
        Collider* collider;
        Rigidbody* body;
        int layer;
        bool trigger;
        Bounds bounds;
        WorldShape shape;
        // The newest transform or shape stamp the shape was placed at; colliders that did not move keep theirs.
        uint64_t placedStamp = ~uint64_t{0};
    };
    // A proxy's extent along x, kept small so that the sweep runs through few cache lines.
    struct SweepEntry {
        float minX;
        float maxX;
        uint32_t proxy;
        bool hasBody;
    };

    explicit PhysicsWorld(Scene& owner);

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void ResolveBody(Proxy& proxy);

    void PlaceColliders();
    void FindContacts();
    void TestPair(const Proxy& p, const Proxy& q);
    void DropProxy(size_t index);

    Scene* scene;
    Vector3 gravity = DefaultGravity;
    std::vector<Proxy> proxies;      // in no particular order
    std::vector<SweepEntry> sweep;   // one per proxy, by minX after PlaceColliders
    std::vector<SweepEntry> movers;  // the entries of `sweep` with a body, in its order
    std::vector<SweepEntry> fixed;   // and those without
    std::vector<Rigidbody*> bodies;
    ContactTracker tracker;
};

}  // namespace engine
