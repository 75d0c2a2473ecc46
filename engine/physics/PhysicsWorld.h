// One scene's physics: its live rigid bodies and colliders, the fixed step that moves bodies and finds contacts,
// and ray queries. A step costs what moves. A collider is placed again only when its node (or an ancestor) moved,
// or its layer, shape or body changed; one that only its body's motion moved, with nothing above the body's node
// but nodes at the identity, is shifted along with the body rather than placed through the hierarchy. The colliders
// placed in a step are swept along x against each other and looked up among the resting ones, which are filed in grids
// (BroadPhaseGrid) once they stood still for a step. Pairs of colliders that both stood still keep last step's answer:
// a trigger pair that touched still touches (and is reported again), and a solid pair never counts, since an awake
// dynamic body moves every step.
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
#include "engine/physics/BroadPhaseGrid.h"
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

    size_t ColliderCount() const { return proxies.size() - freeSlots.size(); }
    size_t BodyCount() const { return bodies.size(); }

private:
    friend class Collider;
    friend class Rigidbody;

    static constexpr uint32_t kNoSlot = ~uint32_t{0};

    // Where a collider is kept between steps: not yet placed, swept (placed in the last step), or filed in one of
    // the resting grids.
    enum class Keeping : uint8_t { Unplaced, Swept, FiledWithBody, FiledAlone };
    // A collider as placed at its last move, in a slot that stays its own while it is in the world.
    struct Proxy {
        Collider* collider = nullptr;  // null while the slot is free
        Rigidbody* body = nullptr;
        int layer = 0;
        bool trigger = false;
        bool marked = false;  // listed in `marks`, to be placed at the next step
        // Since its last placement only its body moved it, and it follows the body: the shape moves with the
        // local position of the body's node and is otherwise as placed.
        bool movedByBodyOnly = false;
        // At its last placement its body's node was above it, and every node above that one sat at the identity.
        bool followsBody = false;
        Keeping keeping = Keeping::Unplaced;
        uint64_t placedStep = 0;  // the step that placed it last
        // While it has a body: its neighbours in the body's list of colliders (Rigidbody::firstColliderSlot).
        uint32_t previousOfBody = kNoSlot;
        uint32_t nextOfBody = kNoSlot;
        Bounds bounds;
        WorldShape shape;
        Vector3 bodyOffset;  // what the shape's center adds to the local position of its body's node
    };
    // A swept collider's extent along x and its layer, kept small so that the sweep runs through few cache lines
    // and passes over pairs of layers that never meet (bullets among bullets) without reading their proxies.
    struct SweepEntry {
        float minX;
        float maxX;
        uint32_t slot;
        int layer;
        bool hasBody;
    };
    // A trigger pair that touched at the last step.
    struct TriggerPair {
        uint32_t p;
        uint32_t q;
    };

    explicit PhysicsWorld(Scene& owner);

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void ResolveBody(uint32_t slot);
    void SetBody(uint32_t slot, Rigidbody* body);
    // Takes the collider in `slot` out of its body's list.
    void LeaveBodyList(uint32_t slot);
    // The collider in `slot` is to be placed again at the next step.
    void MarkMoved(uint32_t slot);
    // Integrates one body; the placement changes it causes are its own motion.
    void Integrate(Rigidbody& body, float step);
    // Moves a body's node, as its own motion.
    void MoveBody(Rigidbody& body, Vector3 position);

    void PlaceMoved();
    void Unfile(uint32_t slot);
    void FileResting();
    void KeepRestingTriggerPairs();
    void SweepMoved();
    void LookUpResting();
    void TestPair(uint32_t p, uint32_t q);

    Scene* scene;
    Vector3 gravity = DefaultGravity;
    std::vector<Proxy> proxies;  // by slot
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> marks;            // slots to place at the next step; a slot may be listed again once freed
    std::vector<SweepEntry> sweep;          // the colliders placed in the latest step, by minX after FileResting
    std::vector<SweepEntry> sweptBodies;    // the entries of `sweep` with a body, in its order
    std::vector<SweepEntry> sweptAlone;     // and those without
    std::vector<TriggerPair> triggerPairs;  // touching in this step
    std::vector<TriggerPair> lastTriggerPairs;  // touching at the last step
    std::vector<Collider*> found;               // scratch for the colliders under a body
    BroadPhaseGrid restingBodies;               // resting colliders with a body
    BroadPhaseGrid restingAlone;                // and without
    uint64_t stepCount = 0;
    uint64_t layerSwitchesSeen = 0;
    Rigidbody* movingBody = nullptr;  // the body the step is moving now: the placement changes heard are its motion
    std::vector<Rigidbody*> bodies;
    ContactTracker tracker;
};

}  // namespace engine
