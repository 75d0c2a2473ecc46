// Which collider pairs touch, step to step: compares this step's touching pairs with the last step's and raises
// the collision and trigger callbacks on both sides. Keeps its buffers, so a steady step allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Geometry.h"
#include "engine/scene/Object.h"

namespace engine {

class Collider;

class ContactTracker {
public:
    // Room for the pairs of a busy step from the start, so that rare bursts later do not allocate.
    static constexpr size_t ReservedPairs = 256;
    ContactTracker();

    // Starts gathering the touching pairs of a step.
    void BeginStep() { touches.clear(); }
    // A pair found touching in this step; `contact.normal` points from `a` towards `b`.
    void AddTouch(Collider& a, Collider& b, bool trigger, const ShapeContact& contact);
    // Compares the step's pairs with the last step's and raises enter, stay and exit callbacks, in pair order.
    void EndStep();
    // The collider leaves the world: its pairs end, and the next step raises their trigger exits on the colliders
    // that still exist.
    void Forget(Collider& collider);

private:
    enum class EventKind : uint8_t { CollisionEnter, TriggerEnter, TriggerStay, TriggerExit };

    struct Touch {
        uint64_t key;
        Collider* a;
        Collider* b;
        bool trigger;
        ShapeContact contact;
    };
    struct Record {
        uint64_t key;
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger;
        bool ended;
    };
    struct Event {
        EventKind kind;
        Ref<Collider> a;
        Ref<Collider> b;
        ShapeContact contact;
    };

    void Raise(const Event& event);

    std::vector<Touch> touches;
    std::vector<Record> records;  // the pairs touching after the last step, by key
    std::vector<Record> nextRecords;
    std::vector<Event> events;
};

}  // namespace engine
