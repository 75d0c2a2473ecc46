// The slot table behind checked references: one entry per live object, recycled through a free list. And the notes
// of the references a node copy makes.
#include "engine/scene/Object.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

struct SlotEntry {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct SlotTable {
    std::vector<SlotEntry> entries{SlotEntry{}};  // slot 0 stays empty: it means "no object"
    std::vector<uint32_t> freeSlots;
};

// Never destroyed: objects that end during program exit (singletons, the architecture) still find it.
SlotTable& Table() {
    static SlotTable* table = new SlotTable;
    return *table;
}

}  // namespace

Object::Object() {
    SlotTable& table = Table();
    if (table.freeSlots.empty()) {
        slot = static_cast<uint32_t>(table.entries.size());
        table.entries.push_back({this, 1});
    } else {
        slot = table.freeSlots.back();
        table.freeSlots.pop_back();
        table.entries[slot].object = this;
    }
}

Object::~Object() {
    SlotTable& table = Table();
    SlotEntry& entry = table.entries[slot];
    entry.object = nullptr;
    ++entry.generation;
    table.freeSlots.push_back(slot);
}

uint32_t Object::InstanceGeneration() const {
    return Table().entries[slot].generation;
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
    const SlotTable& table = Table();
    if (slot >= table.entries.size()) return nullptr;
    const SlotEntry& entry = table.entries[slot];
    return entry.generation == generation ? entry.object : nullptr;
}

RefBase::RefBase(const Object* object) {
    if (object) {
        slot = object->InstanceSlot();
        generation = object->InstanceGeneration();
    }
    Note();
}

void RefBase::StrikeOff() {
    notes->erase(std::remove(notes->begin(), notes->end(), this), notes->end());
}

void RefBase::Retarget(const Object* object) {
    slot = object->InstanceSlot();
    generation = object->InstanceGeneration();
}

ReferenceNotes::ReferenceNotes() {
    assert(!RefBase::notes && "one node copy at a time");
    RefBase::notes = &noted;
}

ReferenceNotes::~ReferenceNotes() {
    Stop();
}

void ReferenceNotes::Stop() {
    if (noting) RefBase::notes = nullptr;
    noting = false;
}

}  // namespace engine
