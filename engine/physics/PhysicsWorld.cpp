// The fixed step (integration, placement, sort and sweep, narrow phase, response), membership of bodies and
// colliders, and ray queries.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Overlap left in place when a body is pushed out, so that a resting contact stays a contact from step to step.
constexpr float kContactSlop = 0.005f;

std::vector<PhysicsWorld*>& Worlds() {
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& owner) : scene(&owner) {
    Worlds().push_back(this);
}

PhysicsWorld::~PhysicsWorld() {
    for (Proxy& proxy : proxies) {
        proxy.collider->world = nullptr;
        proxy.collider->attachedBody = nullptr;
    }
    for (Rigidbody* body : bodies)
        body->world = nullptr;
    auto& worlds = Worlds();
    worlds.erase(std::find(worlds.begin(), worlds.end(), this));
}

PhysicsWorld& PhysicsWorld::Attach(Scene& scene) {
    if (PhysicsWorld* existing = Find(scene)) return *existing;
    // The scene's hook owns the world, so the world outlives every component the scene destroys.
    std::shared_ptr<PhysicsWorld> world(new PhysicsWorld(scene));
    scene.AddFrameHook(FramePhase::FixedStep, [world](float step) { world->Step(step); });
    std::vector<Rigidbody*> liveBodies;
    scene.FindComponents(liveBodies);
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

void PhysicsWorld::AddCollider(Collider& collider) {
    collider.world = this;
    sweep.push_back({0.0f, 0.0f, static_cast<uint32_t>(proxies.size()), false});
    proxies.push_back({&collider, nullptr, 0, false, {}, {}});
    ResolveBody(proxies.back());
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    tracker.Forget(collider);
    const auto it =
        std::find_if(proxies.begin(), proxies.end(), [&](const Proxy& p) { return p.collider == &collider; });
    DropProxy(static_cast<size_t>(it - proxies.begin()));
    collider.world = nullptr;
    collider.attachedBody = nullptr;
}

void PhysicsWorld::DropProxy(size_t index) {
    // The last proxy fills the hole, and its sweep entry follows it.
    const auto last = static_cast<uint32_t>(proxies.size() - 1);
    sweep.erase(std::find_if(sweep.begin(), sweep.end(), [&](const SweepEntry& e) { return e.proxy == index; }));
    for (SweepEntry& entry : sweep)
        if (entry.proxy == last) entry.proxy = static_cast<uint32_t>(index);
    proxies[index] = proxies[last];
    proxies.pop_back();
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    body.world = this;
    bodies.push_back(&body);
    const Node& bodyNode = body.GetNode();
    for (Proxy& proxy : proxies) {
        const Node& node = proxy.collider->GetNode();
        if (&node == &bodyNode || node.IsChildOf(bodyNode)) ResolveBody(proxy);
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    bodies.erase(std::find(bodies.begin(), bodies.end(), &body));
    body.world = nullptr;
    for (Proxy& proxy : proxies)
        if (proxy.collider->attachedBody == &body) ResolveBody(proxy);
}

void PhysicsWorld::ResolveBody(Proxy& proxy) {
    Rigidbody* found = nullptr;
    for (const Node* n = &proxy.collider->GetNode(); n && !found; n = n->Parent())
        for (const auto& component : n->Components())
            if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body && body->world == this) {
                found = body;
                break;
            }
    proxy.collider->attachedBody = found;
    proxy.body = found;
}

void PhysicsWorld::Step(float step) {
    for (Rigidbody* body : bodies)
        body->Integrate(step, gravity);
    PlaceColliders();
    tracker.BeginStep();
    FindContacts();
    tracker.EndStep();
}

void PhysicsWorld::PlaceColliders() {
    for (Proxy& proxy : proxies) {
        const uint64_t stamp = std::max(proxy.collider->GetNode().WorldTransformStamp(), proxy.collider->shapeStamp);
        if (stamp != proxy.placedStamp) {
            proxy.shape = proxy.collider->ComputeWorldShape();
            proxy.bounds = BoundsOf(proxy.shape);
            proxy.placedStamp = stamp;
        }
        proxy.layer = proxy.collider->GetNode().Layer();
        proxy.trigger = proxy.collider->IsTrigger();
    }
    for (SweepEntry& entry : sweep) {
        const Proxy& proxy = proxies[entry.proxy];
        entry.minX = proxy.bounds.min.x;
        entry.maxX = proxy.bounds.max.x;
        entry.hasBody = proxy.body != nullptr;
    }
    // Insertion sort: the order barely changes between steps, so this is close to one pass.
    for (size_t i = 1; i < sweep.size(); ++i) {
        const SweepEntry entry = sweep[i];
        size_t j = i;
        for (; j > 0 && sweep[j - 1].minX > entry.minX; --j)
            sweep[j] = sweep[j - 1];
        sweep[j] = entry;
    }
}

void PhysicsWorld::FindContacts() {
    movers.clear();
    fixed.clear();
    for (const SweepEntry& entry : sweep)
        (entry.hasBody ? movers : fixed).push_back(entry);
    auto test = [this](const SweepEntry& a, const SweepEntry& b) {
        const Proxy& p = proxies[a.proxy];
        const Proxy& q = proxies[b.proxy];
        if (p.body != q.body && p.bounds.Intersects(q.bounds)) TestPair(p, q);
    };
    // Both lists are in minX order; each pair is met from the side that starts first.
    size_t m = 0;
    size_t f = 0;
    while (m < movers.size()) {
        if (f < fixed.size() && fixed[f].minX < movers[m].minX) {
            const SweepEntry& still = fixed[f++];
            for (size_t k = m; k < movers.size() && movers[k].minX <= still.maxX; ++k)
                test(still, movers[k]);
            continue;
        }
        const SweepEntry& mover = movers[m++];
        for (size_t k = m; k < movers.size() && movers[k].minX <= mover.maxX; ++k)
            test(mover, movers[k]);
        for (size_t k = f; k < fixed.size() && fixed[k].minX <= mover.maxX; ++k)
            test(mover, fixed[k]);
    }
}

void PhysicsWorld::TestPair(const Proxy& p, const Proxy& q) {
    if (!Physics::LayersCollide(p.layer, q.layer)) return;
    const bool trigger = p.trigger || q.trigger;
    const float inverseP = p.body ? p.body->InverseMass() : 0.0f;
    const float inverseQ = q.body ? q.body->InverseMass() : 0.0f;
    if (!trigger && inverseP + inverseQ == 0.0f) return;
    const std::optional<ShapeContact> contact = Collide(p.shape, q.shape);
    if (!contact) return;
    tracker.AddTouch(*p.collider, *q.collider, trigger, *contact);
    if (trigger) return;

    // `normal` points from p to q: stop the approach along it and push the movers apart.
    const Vector3 normal = contact->normal;
    const float share = 1.0f / (inverseP + inverseQ);
    const Vector3 velocityP = p.body ? p.body->velocity : Vector3::Zero();
    const Vector3 velocityQ = q.body ? q.body->velocity : Vector3::Zero();
    const float approach = Vector3::Dot(velocityQ - velocityP, normal);
    const float push = std::max(contact->depth - kContactSlop, 0.0f) * share;
    auto answer = [&](Rigidbody* body, float inverseMass, float side) {
        if (inverseMass == 0.0f) return;
        if (approach < 0.0f) body->velocity -= normal * (side * approach * share * inverseMass);
        Node& node = body->GetNode();
        node.SetPosition(node.Position() + normal * (side * push * inverseMass));
    };
    answer(p.body, inverseP, -1.0f);
    answer(q.body, inverseQ, 1.0f);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                uint32_t layerMask) const {
    const Vector3 unit = direction.Normalized();
    if (unit == Vector3::Zero()) return std::nullopt;
    std::optional<RaycastHit> nearest;
    for (const Proxy& proxy : proxies) {
        if (!(Layers::MaskOf(proxy.collider->GetNode().Layer()) & layerMask)) continue;
        const float reach = nearest ? nearest->distance : maxDistance;
        if (const auto entry = RayEnter(proxy.collider->ComputeWorldShape(), origin, unit, reach))
            nearest = RaycastHit{proxy.collider, entry->point, entry->normal, entry->distance};
    }
    return nearest;
}

}  // namespace engine
