// Pair bookkeeping across steps and the delivery of callbacks to listener components.
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsListeners.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// The first slot fills the high half and the second the low half, so slots 3 and 7 give 3 * 2^32 +
// 7. AddTouch passes the lower slot first, which gives a pair one key whichever way round it was
// found.
uint64_t PairKey(const Collider& a, const Collider& b) {
    return static_cast<uint64_t>(a.InstanceSlot()) << 32 | b.InstanceSlot();
}

// Calls `call` on every live `Listener` component of one node. Components added by a callback are visited too.
template <typename Listener, typename Call>
void VisitNode(Node& node, Call& call) {
    const auto& components = node.Components();
    // Goes by index and reads the size again on each pass, because a callback that adds a
    // component may move the storage under an iterator.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].get();
        if (!component->IsActiveAndEnabled()) continue;
        if (auto* listener = ComponentCast<Listener>(component)) call(*listener);
    }
}

// The collider's node, then its body's node when that is another one.
template <typename Listener, typename Call>
void VisitListeners(Collider& collider, Call call) {
    Node& node = collider.GetNode();
    VisitNode<Listener>(node, call);
    // Read after the first node's callbacks have run, so a change of body made by one of them is
    // respected here.
    if (Rigidbody* body = collider.AttachedRigidbody(); body && &body->GetNode() != &node)
        VisitNode<Listener>(body->GetNode(), call);
}

void RaiseCollision(Collider& self, Collider& other, const ShapeContact& contact, Vector3 normal) {
    const Collision collision{other, self, other.AttachedRigidbody(), {contact.point, normal, contact.depth}};
    VisitListeners<ICollisionListener>(self, [&](ICollisionListener& l) { l.OnCollisionEnter(collision); });
}

void RaiseTrigger(Collider& a, Collider& b, void (ITriggerListener::*callback)(Collider&)) {
    VisitListeners<ITriggerListener>(a, [&](ITriggerListener& l) { (l.*callback)(b); });
    VisitListeners<ITriggerListener>(b, [&](ITriggerListener& l) { (l.*callback)(a); });
}

}  // namespace

ContactTracker::ContactTracker() {
    touches.reserve(ReservedPairs);
    records.reserve(ReservedPairs);
    nextRecords.reserve(ReservedPairs);
    events.reserve(ReservedPairs);
}

void ContactTracker::AddTouch(Collider& a, Collider& b, bool trigger, const ShapeContact& contact) {
    // The normal must turn with the swap to keep pointing from first to second: slots 9 and 4 with
    // normal (1, 0, 0) are stored as 4 and 9 with (-1, 0, 0).
    if (b.InstanceSlot() < a.InstanceSlot()) {
        ShapeContact flipped = contact;
        flipped.normal = -contact.normal;
        touches.push_back({PairKey(b, a), &b, &a, trigger, flipped});
    } else {
        touches.push_back({PairKey(a, b), &a, &b, trigger, contact});
    }
}

// Marks the records instead of erasing them, since EndStep needs them to raise the exits. If the
// pair touches again by the next step, the mark gives an exit and a new enter instead of a stay.
void ContactTracker::Forget(Collider& collider) {
    const Ref<Collider> leaving(&collider);
    for (Record& record : records)
        if (record.a == leaving || record.b == leaving) record.ended = true;
}

// Merges two lists in key order: with records 5 and 8 and touches 8 and 9, pair 5 exits, 8 goes on
// and 9 enters. Each pair may be added once per step, as a repeated key would enter again.
void ContactTracker::EndStep() {
    std::sort(touches.begin(), touches.end(), [](const Touch& l, const Touch& r) { return l.key < r.key; });
    events.clear();
    nextRecords.clear();
    auto exitOf = [&](const Record& r) {
        if (r.trigger) events.push_back({EventKind::TriggerExit, r.a, r.b, {}});
    };
    auto enter = [&](const Touch& t) {
        events.push_back({t.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, t.a, t.b, t.contact});
    };
    size_t i = 0;
    size_t j = 0;
    while (i < records.size() || j < touches.size()) {
        if (j == touches.size() || (i < records.size() && records[i].key < touches[j].key)) {
            exitOf(records[i++]);
            continue;
        }
        const Touch& touch = touches[j++];
        if (i < records.size() && records[i].key == touch.key) {
            const Record& last = records[i++];
            // A pair that changed between solid and trigger ends as its old kind and starts as the
            // new one. The exit is silent if the old kind was solid.
            if (last.ended || last.trigger != touch.trigger) {
                exitOf(last);
                enter(touch);
            } else if (touch.trigger) {
                events.push_back({EventKind::TriggerStay, touch.a, touch.b, {}});
            }
        } else {
            enter(touch);
        }
        nextRecords.push_back({touch.key, touch.a, touch.b, touch.trigger, false});
    }
    // Swapped before the callbacks run, so that a collider disabled by one of them is marked in
    // the list the next step compares against.
    records.swap(nextRecords);
    // Callbacks may disable colliders (which marks `records`) but never touch `events`.
    for (const Event& event : events)
        Raise(event);
}

void ContactTracker::Raise(const Event& event) {
    Collider* a = event.a.Get();
    Collider* b = event.b.Get();
    if (!a || !b) return;
    switch (event.kind) {
        case EventKind::CollisionEnter:
            // The stored normal points from a to b, while each receiver expects the direction
            // towards itself, hence the minus for a.
            RaiseCollision(*a, *b, event.contact, -event.contact.normal);
            RaiseCollision(*b, *a, event.contact, event.contact.normal);
            break;
        case EventKind::TriggerEnter:
            RaiseTrigger(*a, *b, &ITriggerListener::OnTriggerEnter);
            break;
        case EventKind::TriggerStay:
            RaiseTrigger(*a, *b, &ITriggerListener::OnTriggerStay);
            break;
        case EventKind::TriggerExit:
            RaiseTrigger(*a, *b, &ITriggerListener::OnTriggerExit);
            break;
    }
}

}  // namespace engine
