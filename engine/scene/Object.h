// Base of every scene object (nodes and components) and the checked reference that never dangles: a reference
// names a slot and its generation, and a destroyed object bumps the generation, so stale references read as null.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique among live objects; reused after destruction, with another generation.
    uint32_t InstanceSlot() const { return slot; }
    // Inline, as Resolve: every checked reference made from an object asks it.
    uint32_t InstanceGeneration() const { return slotEntries[slot].generation; }

    // The object of a slot if it still has that generation. Inline: every checked reference asks it on each use.
    static Object* Resolve(uint32_t slot, uint32_t generation) {
        if (slot >= slotCount) return nullptr;
        const SlotEntry& entry = slotEntries[slot];
        return entry.generation == generation ? entry.object : nullptr;
    }

    // Slots taken off now for objects made later, in the order objects made now would get them, so that what goes
    // by slot (the order of contact events) comes out as if those objects had been made now. Objects made while a
    // Use is alive take its slots in turn (and the table's once it has none left); slots never used go back.
    class SlotBlock {
    public:
        explicit SlotBlock(size_t count = 0);
        ~SlotBlock();
        SlotBlock(SlotBlock&& other) noexcept;
        SlotBlock& operator=(SlotBlock&& other) noexcept;
        class Use {
        public:
            explicit Use(SlotBlock& block) : previous(using_) { using_ = &block; }
            ~Use() { using_ = previous; }
            Use(const Use&) = delete;
            Use& operator=(const Use&) = delete;

        private:
            SlotBlock* previous;
        };

    private:
        friend class Object;
        void GiveBack();
        std::vector<uint32_t> slots;  // in the order they are handed out
        size_t next = 0;
    };

private:
    static inline SlotBlock* using_ = nullptr;
    struct SlotEntry {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    friend struct SlotTable;

    // The slot table's entries as the table last laid them out; zero until the first object, so they are valid
    // before any constructor runs and after every destructor.
    static inline const SlotEntry* slotEntries = nullptr;
    static inline uint32_t slotCount = 0;

    uint32_t slot;
};

// What every Ref holds. While ReferenceNotes is alive, each reference that is made or assigned is noted (and struck
// off again if it dies), so that a node copy can point the references its components copied at the copied objects.
class RefBase {
public:
    Object* Target() const { return slot ? Object::Resolve(slot, generation) : nullptr; }
    void Reset() { slot = generation = 0; }

protected:
    RefBase() = default;
    explicit RefBase(const Object* object) {
        if (object) {
            slot = object->InstanceSlot();
            generation = object->InstanceGeneration();
        }
        Note();
    }
    RefBase(const RefBase& other) : slot(other.slot), generation(other.generation) { Note(); }
    RefBase& operator=(const RefBase& other) {
        slot = other.slot;
        generation = other.generation;
        Note();
        return *this;
    }
    ~RefBase() {
        if (notes) StrikeOff();
    }
    bool SameTarget(const RefBase& other) const { return slot == other.slot && generation == other.generation; }

private:
    friend class ReferenceNotes;

    void Note() {
        if (notes) notes->push_back(this);
    }
    void StrikeOff();
    void Retarget(const Object* object);

    static inline std::vector<RefBase*>* notes = nullptr;
    uint32_t slot = 0;
    uint32_t generation = 0;
};

template <typename T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(T* object) : RefBase(object) {}  // NOLINT: implicit on purpose, a raw pointer becomes a checked reference
    T* Get() const { return static_cast<T*>(Target()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return SameTarget(other); }
};

// Notes the references made while it is alive (one at a time, on the main thread), for Instantiate.
class ReferenceNotes {
public:
    ReferenceNotes();
    ~ReferenceNotes();
    ReferenceNotes(const ReferenceNotes&) = delete;
    ReferenceNotes& operator=(const ReferenceNotes&) = delete;

    // Stops noting and points each noted reference whose target has a counterpart (non-null) at that counterpart.
    template <typename F>
    void Retarget(F&& counterpart) {
        Stop();
        for (RefBase* ref : noted)
            if (Object* target = ref->Target())
                if (const Object* replacement = counterpart(target)) ref->Retarget(replacement);
        noted.clear();
    }

private:
    void Stop();

    std::vector<RefBase*> noted;
    bool noting = true;
};

}  // namespace engine
