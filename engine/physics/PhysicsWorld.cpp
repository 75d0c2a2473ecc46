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
    proxies.push_back({{}, &collider, nullptr, 0, false, {}});
    ResolveBody(proxies.back());
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    tracker.Forget(collider);
    proxies.erase(
        std::find_if(proxies.begin(), proxies.end(), [&](const Proxy& p) { return p.collider == &collider; }));
    collider.world = nullptr;
    collider.attachedBody = nullptr;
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
        proxy.shape = proxy.collider->ComputeWorldShape();
        proxy.bounds = BoundsOf(proxy.shape);
        proxy.layer = proxy.collider->GetNode().Layer();
        proxy.trigger = proxy.collider->IsTrigger();
    }
    // Insertion sort: the order barely changes between steps, so this is close to one pass.
    for (size_t i = 1; i < proxies.size(); ++i) {
        if (proxies[i - 1].bounds.min.x <= proxies[i].bounds.min.x) continue;
        Proxy moving = proxies[i];
        size_t j = i;
        for (; j > 0 && proxies[j - 1].bounds.min.x > moving.bounds.min.x; --j)
            proxies[j] = proxies[j - 1];
        proxies[j] = moving;
    }
}

void PhysicsWorld::FindContacts() {
    for (size_t i = 0; i < proxies.size(); ++i) {
        const Proxy& p = proxies[i];
        for (size_t j = i + 1; j < proxies.size() && proxies[j].bounds.min.x <= p.bounds.max.x; ++j) {
            const Proxy& q = proxies[j];
            if (p.body == q.body) continue;  // both static, or one body
            if (p.bounds.Intersects(q.bounds)) TestPair(p, q);
        }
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
    if (inverseP > 0.0f) {
        if (approach < 0.0f) p.body->velocity += normal * (approach * share * inverseP);
        Node& node = p.body->GetNode();
        node.SetPosition(node.Position() - normal * (push * inverseP));
    }
    if (inverseQ > 0.0f) {
        if (approach < 0.0f) q.body->velocity -= normal * (approach * share * inverseQ);
        Node& node = q.body->GetNode();
        node.SetPosition(node.Position() + normal * (push * inverseQ));
    }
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
