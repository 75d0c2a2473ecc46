// Base of every scene object (nodes and components) and the checked reference that never dangles: a reference
// names a slot and its generation, and a destroyed object bumps the generation, so stale references read as null.
#pragma once

#include <cstdint>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique among live objects; reused after destruction, with another generation.
    uint32_t InstanceSlot() const { return slot; }
    uint32_t InstanceGeneration() const;

    // The object of a slot if it still has that generation.
    static Object* Resolve(uint32_t slot, uint32_t generation);

private:
    uint32_t slot;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) {  // NOLINT: implicit on purpose, a raw pointer becomes a checked reference
        if (object) {
            slot = object->InstanceSlot();
            generation = object->InstanceGeneration();
        }
    }
    T* Get() const { return slot ? static_cast<T*>(Object::Resolve(slot, generation)) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return slot == other.slot && generation == other.generation; }
    void Reset() { slot = generation = 0; }

private:
    uint32_t slot = 0;
    uint32_t generation = 0;
};

}  // namespace engine
