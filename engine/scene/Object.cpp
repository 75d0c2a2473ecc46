// The slot table behind checked references: one entry per live object, recycled through a free list. And the notes
// of the references a node copy makes.
#include "engine/scene/Object.h"

#include <algorithm>
#include <cassert>

namespace engine {

struct SlotTable {
    std::vector<Object::SlotEntry> entries{Object::SlotEntry{}};  // slot 0 stays empty: it means "no object"
    std::vector<uint32_t> freeSlots;

    // Adds a slot and shows the entries' new place to Resolve.
    uint32_t Grow(Object* object) {
        const auto added = static_cast<uint32_t>(entries.size());
        entries.push_back({object, 1});
        Object::slotEntries = entries.data();
        Object::slotCount = static_cast<uint32_t>(entries.size());
        return added;
    }
};

namespace {

// Never destroyed: objects that end during program exit (singletons, the architecture) still find it.
SlotTable& Table() {
    static SlotTable* table = new SlotTable;
    return *table;
}

}  // namespace

Object::Object() {
    SlotTable& table = Table();
    if (table.freeSlots.empty()) {
        slot = table.Grow(this);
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
