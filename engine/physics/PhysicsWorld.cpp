// The fixed step (integration, placement of what moved, broad and narrow phase, response), membership of bodies
// and colliders, and ray queries.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Overlap left in place when a body is pushed out, so that a resting contact stays a contact from step to step.
constexpr float kContactSlop = 0.005f;

// Plain pointers that own nothing: the constructor adds a world and the destructor takes it out.
// Being a local static, the list is created on first use.
std::vector<PhysicsWorld*>& Worlds() {
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& owner) : scene(&owner) {
    // Room for a busy step from the start, so that rare bursts later do not allocate.
    marks.reserve(ContactTracker::ReservedPairs);
    sweep.reserve(ContactTracker::ReservedPairs);
    sweptBodies.reserve(ContactTracker::ReservedPairs);
    sweptAlone.reserve(ContactTracker::ReservedPairs);
    triggerPairs.reserve(ContactTracker::ReservedPairs);
    lastTriggerPairs.reserve(ContactTracker::ReservedPairs);
    Worlds().push_back(this);
}

// Clears the links that colliders and bodies hold to this world. A collider disabled later then
// finds a null world and does not call into a destroyed one.
PhysicsWorld::~PhysicsWorld() {
    for (Proxy& proxy : proxies) {
        if (!proxy.collider) continue;
        proxy.collider->GetNode().RemovePlacementWatcher(*proxy.collider);
        proxy.collider->world = nullptr;
        proxy.collider->attachedBody = nullptr;
    }
    for (Rigidbody* body : bodies)
        body->world = nullptr;
    auto& worlds = Worlds();
    worlds.erase(std::find(worlds.begin(), worlds.end(), this));
}

// Returns the scene's world or creates it. Components that went live earlier found no world to
// join, so the live ones are gathered here.
PhysicsWorld& PhysicsWorld::Attach(Scene& scene) {
    if (PhysicsWorld* existing = Find(scene)) return *existing;
    // The scene's hook owns the world, so the world outlives every component the scene destroys.
    std::shared_ptr<PhysicsWorld> world(new PhysicsWorld(scene));
    scene.AddFrameHook(FramePhase::FixedStep, [world](float step) { world->Step(step); });
    std::vector<Rigidbody*> liveBodies;
    scene.FindComponents(liveBodies);
    // Bodies join before colliders, so that each collider already finds its body when AddCollider
    // resolves it.
    for (Rigidbody* body : liveBodies)
        if (body->IsActiveAndEnabled()) world->AddBody(*body);
    std::vector<Collider*> liveColliders;
    scene.FindComponents(liveColliders);
    for (Collider* collider : liveColliders)
        if (collider->IsActiveAndEnabled()) world->AddCollider(*collider);
    return *world;
}

PhysicsWorld* PhysicsWorld::Find(const Scene& scene) {
    for (PhysicsWorld* world : Worlds())
        if (world->scene == &scene) return world;
    return nullptr;
}

// Takes the last freed slot, or a new one at the end. The proxy and the collider must refer to
// each other before ResolveBody, which reaches the node through the proxy.
void PhysicsWorld::AddCollider(Collider& collider) {
    uint32_t slot = static_cast<uint32_t>(proxies.size());
    if (freeSlots.empty()) {
        proxies.emplace_back();
    } else {
        slot = freeSlots.back();
        freeSlots.pop_back();
    }
    proxies[slot].collider = &collider;
    collider.world = this;
    collider.proxySlot = slot;
    collider.GetNode().AddPlacementWatcher(collider);
    ResolveBody(slot);
    // Needed for a collider without a body: SetBody returns early when the body stays null and
    // marks nothing, so the shape would never be placed.
    MarkMoved(slot);
}

// The order matters: SetBody unlinks the slot from its body's list and Unfile looks it up by its
// bounds, so both must run before the proxy is reset.
void PhysicsWorld::RemoveCollider(Collider& collider) {
    tracker.Forget(collider);
    const uint32_t slot = collider.proxySlot;
    SetBody(slot, nullptr);
    Unfile(slot);
    collider.GetNode().RemovePlacementWatcher(collider);
    // Also clears the mark, so an entry for this slot left in `marks` is passed over by
    // PlaceMoved.
    proxies[slot] = Proxy{};
    freeSlots.push_back(slot);
    collider.world = nullptr;
    collider.attachedBody = nullptr;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    body.world = this;
    body.firstColliderSlot = kNoSlot;
    bodies.push_back(&body);
    found.clear();
    body.GetNode().GetComponentsInChildren(found, true);
    // The colliders below choose again instead of simply taking this body, because another one may
    // sit nearer to them. Those outside this world are left alone.
    for (Collider* collider : found)
        if (collider->world == this) ResolveBody(collider->proxySlot);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    bodies.erase(std::find(bodies.begin(), bodies.end(), &body));
    // Cleared before the colliders resolve again, since ResolveBody accepts a body by this pointer
    // and would otherwise pick the leaving one.
    body.world = nullptr;
    found.clear();
    // Collected first, because resolving a collider relinks the very list this loop follows.
    for (uint32_t slot = body.firstColliderSlot; slot != kNoSlot; slot = proxies[slot].nextOfBody)
        found.push_back(proxies[slot].collider);
    for (Collider* collider : found)
        ResolveBody(collider->proxySlot);
}

// Goes from the collider's node towards the root and stops at the first body that has joined this
// world, so a disabled body in between does not hide one above it.
void PhysicsWorld::ResolveBody(uint32_t slot) {
    Rigidbody* nearest = nullptr;
    for (const Node* n = &proxies[slot].collider->GetNode(); n && !nearest; n = n->Parent())
        for (const auto& component : n->Components())
            if (auto* body = ComponentCast<Rigidbody>(component.get()); body && body->world == this) {
                nearest = body;
                break;
            }
    SetBody(slot, nearest);
}

void PhysicsWorld::SetBody(uint32_t slot, Rigidbody* body) {
    Proxy& proxy = proxies[slot];
    proxy.collider->attachedBody = body;
    if (proxy.body == body) return;
    // The slot must leave the old list while `proxy.body` still names its owner, whose first slot
    // may have to change.
    if (proxy.body) LeaveBodyList(slot);
    if (body) {
        proxy.previousOfBody = kNoSlot;
        proxy.nextOfBody = body->firstColliderSlot;
        if (proxy.nextOfBody != kNoSlot) proxies[proxy.nextOfBody].previousOfBody = slot;
        body->firstColliderSlot = slot;
    }
    proxy.body = body;
    // A new body makes the stored offset meaningless and may change which resting set the collider
    // belongs to, so it has to be placed again.
    MarkMoved(slot);
}

void PhysicsWorld::LeaveBodyList(uint32_t slot) {
    Proxy& proxy = proxies[slot];
    // The first slot in a list has no previous one, so the body's own head is moved on instead.
    if (proxy.previousOfBody == kNoSlot)
        proxy.body->firstColliderSlot = proxy.nextOfBody;
    else
        proxies[proxy.previousOfBody].nextOfBody = proxy.nextOfBody;
    if (proxy.nextOfBody != kNoSlot) proxies[proxy.nextOfBody].previousOfBody = proxy.previousOfBody;
    proxy.previousOfBody = proxy.nextOfBody = kNoSlot;
}

void PhysicsWorld::MarkMoved(uint32_t slot) {
    Proxy& proxy = proxies[slot];
    // True when the world itself is moving this collider's body and the last placement showed that
    // the center follows that body by a fixed offset.
    const bool byBody = movingBody && proxy.body == movingBody && proxy.followsBody;
    if (proxy.marked) {
        // One other cause of movement is enough to require a full placement; a later move by the
        // body cannot take that back.
        proxy.movedByBodyOnly = proxy.movedByBodyOnly && byBody;
        return;
    }
    proxy.marked = true;
    proxy.movedByBodyOnly = byBody;
    marks.push_back(slot);
}

void PhysicsWorld::Integrate(Rigidbody& body, float step) {
    // Set just around the call, so that MarkMoved can tell placement changes made by this body
    // from others.
    movingBody = &body;
    body.Integrate(step, gravity);
    movingBody = nullptr;
}

void PhysicsWorld::MoveBody(Rigidbody& body, Vector3 position) {
    movingBody = &body;
    body.GetNode().SetPosition(position);
    movingBody = nullptr;
}

// Bodies move first, then shapes are placed, then pairs are tested against those placed shapes.
// Pushes made during the tests mark colliders for the next step's placement. Callbacks come last,
// when no loop over the sweep or the proxies is running that a disabled collider could disturb.
void PhysicsWorld::Step(float step) {
    ++stepCount;
    for (Rigidbody* body : bodies)
        Integrate(*body, step);
    if (layerSwitchesSeen != Physics::switchChanges) {
        // Pairs the switch turned on or off may rest: every collider is tested once more.
        layerSwitchesSeen = Physics::switchChanges;
        for (uint32_t slot = 0; slot < proxies.size(); ++slot)
            if (proxies[slot].collider) MarkMoved(slot);
    }
    PlaceMoved();
    FileResting();
    tracker.BeginStep();
    // Keeps last step's pairs readable while the new list is built, and reuses both buffers.
    lastTriggerPairs.swap(triggerPairs);
    triggerPairs.clear();
    KeepRestingTriggerPairs();
    SweepMoved();
    LookUpResting();
    tracker.EndStep();
}

void PhysicsWorld::PlaceMoved() {
    for (const uint32_t slot : marks) {
        Proxy& proxy = proxies[slot];
        if (!proxy.marked) continue;  // listed again, or freed since
        proxy.marked = false;
        // A resting collider is taken out under its old bounds, so this has to happen before the
        // new bounds are stored below. The sweep entry gets its real values in FileResting.
        if (proxy.keeping != Keeping::Swept) {
            Unfile(slot);
            proxy.keeping = Keeping::Swept;
            sweep.push_back({0.0f, 0.0f, slot, 0, false});
        }
        const Node* bodyNode = proxy.body ? &proxy.body->GetNode() : nullptr;
        // With rotation and scale unchanged, moving the center is enough, and the walk to the root
        // is saved. A body at (2, 0, 0) with an offset of (0, 1, 0) puts the center at (2, 1, 0).
        if (proxy.movedByBodyOnly) {
            const Vector3 center = bodyNode->LocalPosition() + proxy.bodyOffset;
            proxy.shape.center = bodyNode->Parent() ? Vector3::Zero() + center : center;
        } else {
            std::optional<Vector3> offset;
            proxy.shape = proxy.collider->ComputeWorldShape(bodyNode, offset);
            // Without a body the walk leaves `offset` empty, so the test ends before the null
            // `bodyNode` is read.
            proxy.followsBody = offset && (!bodyNode->Parent() || bodyNode->Parent()->LocalIsWorld());
            proxy.bodyOffset = offset.value_or(Vector3::Zero());
            // The pair tests read these copies. A move by the body alone keeps them; any other
            // mark refreshes them.
            proxy.layer = proxy.collider->GetNode().Layer();
            proxy.trigger = proxy.collider->IsTrigger();
        }
        proxy.bounds = BoundsOf(proxy.shape);
        proxy.placedStep = stepCount;
    }
    marks.clear();
}

void PhysicsWorld::Unfile(uint32_t slot) {
    Proxy& proxy = proxies[slot];
    switch (proxy.keeping) {
        case Keeping::Unplaced:
            break;
        case Keeping::Swept:
            // Erasing keeps the order of the remaining entries, which the insertion sort in
            // FileResting profits from.
            sweep.erase(std::find_if(sweep.begin(), sweep.end(), [&](const SweepEntry& e) { return e.slot == slot; }));
            break;
        case Keeping::FiledWithBody:
            restingBodies.Remove(slot, proxy.bounds);
            break;
        case Keeping::FiledAlone:
            restingAlone.Remove(slot, proxy.bounds);
            break;
    }
    proxy.keeping = Keeping::Unplaced;
}

void PhysicsWorld::FileResting() {
    // Colliders that were not placed in this step stood still since the last one: they go to rest.
    size_t kept = 0;
    // Taken by value, as the loop packs kept entries to the front of the same vector. A collider
    // placed in step 10 and not in step 11 leaves the sweep in step 11.
    for (SweepEntry entry : sweep) {
        Proxy& proxy = proxies[entry.slot];
        if (proxy.placedStep != stepCount) {
            proxy.keeping = proxy.body ? Keeping::FiledWithBody : Keeping::FiledAlone;
            (proxy.body ? restingBodies : restingAlone).Insert(entry.slot, proxy.bounds);
            continue;
        }
        entry.minX = proxy.bounds.min.x;
        entry.maxX = proxy.bounds.max.x;
        entry.layer = proxy.layer;
        entry.hasBody = proxy.body != nullptr;
        sweep[kept++] = entry;
    }
    sweep.resize(kept);
    // Insertion sort: the order barely changes between steps, so this is close to one pass.
    for (size_t i = 1; i < sweep.size(); ++i) {
        const SweepEntry entry = sweep[i];
        size_t j = i;
        for (; j > 0 && sweep[j - 1].minX > entry.minX; --j)
            sweep[j] = sweep[j - 1];
        sweep[j] = entry;
    }
}

// Two resting colliders are met neither by the sweep nor by the lookup, so their trigger overlap
// is reported again here to go on as a stay. If either was placed in this step, the pair is left
// to the real tests.
void PhysicsWorld::KeepRestingTriggerPairs() {
    for (const TriggerPair& pair : lastTriggerPairs) {
        const Proxy& p = proxies[pair.p];
        const Proxy& q = proxies[pair.q];
        // A freed slot has no collider, and a slot taken again since was placed in this step.
        if (!p.collider || !q.collider || p.placedStep == stepCount || q.placedStep == stepCount) continue;
        // The contact can stay empty because trigger callbacks do not receive one.
        tracker.AddTouch(*p.collider, *q.collider, true, ShapeContact{});
        triggerPairs.push_back(pair);
    }
}

void PhysicsWorld::SweepMoved() {
    sweptBodies.clear();
    sweptAlone.clear();
    for (const SweepEntry& entry : sweep)
        (entry.hasBody ? sweptBodies : sweptAlone).push_back(entry);
    auto test = [this](const SweepEntry& a, const SweepEntry& b) {
        if (!Physics::LayersCollide(a.layer, b.layer)) return;
        const Proxy& p = proxies[a.slot];
        const Proxy& q = proxies[b.slot];
        // Colliders of one body never collide with each other. The sweep compares x ranges, so the
        // full bounds still have to be checked.
        if (p.body != q.body && p.bounds.Intersects(q.bounds)) TestPair(a.slot, b.slot);
    };
    // Both lists are in minX order; each pair is met from the side that starts first. Colliders without a body
    // never pair with each other.
    size_t m = 0;
    size_t f = 0;
    // Ends with the bodies, because the colliders left over in the other list have nothing to pair
    // with.
    while (m < sweptBodies.size()) {
        if (f < sweptAlone.size() && sweptAlone[f].minX < sweptBodies[m].minX) {
            const SweepEntry& alone = sweptAlone[f++];
            // The order by minX allows stopping at the first start beyond this range: if it spans
            // 0 to 2 and bodies start at 1, 1.5 and 3, the first two are tested and the third ends
            // the loop.
            for (size_t k = m; k < sweptBodies.size() && sweptBodies[k].minX <= alone.maxX; ++k)
                test(alone, sweptBodies[k]);
            continue;
        }
        const SweepEntry& moving = sweptBodies[m++];
        for (size_t k = m; k < sweptBodies.size() && sweptBodies[k].minX <= moving.maxX; ++k)
            test(moving, sweptBodies[k]);
        for (size_t k = f; k < sweptAlone.size() && sweptAlone[k].minX <= moving.maxX; ++k)
            test(moving, sweptAlone[k]);
    }
}

// Tests what moved against what rests. A push from TestPair adds to `marks` but leaves the sweep
// and the resting sets as they are, so looping over them here stays valid.
void PhysicsWorld::LookUpResting() {
    for (const SweepEntry& entry : sweep) {
        auto test = [&](uint32_t resting) {
            if (proxies[entry.slot].body != proxies[resting].body) TestPair(entry.slot, resting);
        };
        const Bounds& bounds = proxies[entry.slot].bounds;
        restingBodies.ForEachOverlap(bounds, test);
        // Without a body on either side there is nothing to move, so such pairs are not looked up.
        if (entry.hasBody) restingAlone.ForEachOverlap(bounds, test);
    }
}

void PhysicsWorld::TestPair(uint32_t slotP, uint32_t slotQ) {
    const Proxy& p = proxies[slotP];
    const Proxy& q = proxies[slotQ];
    if (!Physics::LayersCollide(p.layer, q.layer)) return;
    const bool trigger = p.trigger || q.trigger;
    const float inverseP = p.body ? p.body->InverseMass() : 0.0f;
    const float inverseQ = q.body ? q.body->InverseMass() : 0.0f;
    // Two solids that cannot move need no answer, and leaving here keeps the division for `share`
    // from dividing by zero. Triggers go on, since they report overlaps whatever the masses.
    if (!trigger && inverseP + inverseQ == 0.0f) return;
    const std::optional<ShapeContact> contact = Collide(p.shape, q.shape);
    if (!contact) return;
    tracker.AddTouch(*p.collider, *q.collider, trigger, *contact);
    if (trigger) {
        // Remembered so that KeepRestingTriggerPairs can carry the overlap on once both sides
        // rest.
        triggerPairs.push_back({slotP, slotQ});
        return;
    }

    // `normal` points from p to q: stop the approach along it and push the movers apart.
    const Vector3 normal = contact->normal;
    // Splits the correction by inverse mass: with 1 and 0.5 the share is 2/3, so p takes two
    // thirds of the push and q one third.
    const float share = 1.0f / (inverseP + inverseQ);
    const Vector3 velocityP = p.body ? p.body->velocity : Vector3::Zero();
    const Vector3 velocityQ = q.body ? q.body->velocity : Vector3::Zero();
    // Negative while the two close in. Taken from both velocities before either is changed, so the
    // order of the two answers does not matter.
    const float approach = Vector3::Dot(velocityQ - velocityP, normal);
    const float push = std::max(contact->depth - kContactSlop, 0.0f) * share;
    auto answer = [&](Rigidbody* body, float inverseMass, float side) {
        // Also covers a missing body, whose inverse mass is 0, so the null pointer is not used.
        if (inverseMass == 0.0f) return;
        // Removes the closing speed without a bounce: p with inverse mass 1 moving at 3 towards a
        // fixed q has an approach of -3 and loses exactly 3 along the normal. Pairs already
        // parting keep their velocities.
        if (approach < 0.0f) body->velocity -= normal * (side * approach * share * inverseMass);
        // Starts from the node's present position, so pushes from several contacts in one step add
        // up.
        MoveBody(*body, body->GetNode().Position() + normal * (side * push * inverseMass));
    };
    answer(p.body, inverseP, -1.0f);
    answer(q.body, inverseQ, 1.0f);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                uint32_t layerMask) const {
    // Makes distances independent of the length of `direction`; one that normalizes to zero hits
    // nothing.
    const Vector3 unit = direction.Normalized();
    if (unit == Vector3::Zero()) return std::nullopt;
    std::optional<RaycastHit> nearest;
    for (const Proxy& proxy : proxies) {
        if (!proxy.collider) continue;
        if (!(Layers::MaskOf(proxy.collider->GetNode().Layer()) & layerMask)) continue;
        // Each hit shortens the reach for the rest, so the last one accepted is the nearest. At
        // equal distances the later slot wins.
        const float reach = nearest ? nearest->distance : maxDistance;
        // Placed afresh from the node instead of read from the proxy, so a move since the last
        // step is taken into account.
        if (const auto entry = RayEnter(proxy.collider->ComputeWorldShape(), origin, unit, reach))
            nearest = RaycastHit{proxy.collider, entry->point, entry->normal, entry->distance};
    }
    return nearest;
}

}  // namespace engine
