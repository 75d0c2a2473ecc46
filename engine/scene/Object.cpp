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
    if (using_ && using_->next < using_->slots.size()) {
        slot = using_->slots[using_->next++];
        table.entries[slot].object = this;
    } else if (table.freeSlots.empty()) {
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

Object::SlotBlock::SlotBlock(size_t count) {
    SlotTable& table = Table();
    slots.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        if (table.freeSlots.empty()) {
            slots.push_back(table.Grow(nullptr));
        } else {
            slots.push_back(table.freeSlots.back());
            table.freeSlots.pop_back();
        }
    }
}

Object::SlotBlock::~SlotBlock() {
    GiveBack();
}

Object::SlotBlock::SlotBlock(SlotBlock&& other) noexcept : slots(std::move(other.slots)), next(other.next) {
    other.slots.clear();
    other.next = 0;
}

Object::SlotBlock& Object::SlotBlock::operator=(SlotBlock&& other) noexcept {
    if (this == &other) return *this;
    GiveBack();
    slots = std::move(other.slots);
    next = other.next;
    other.slots.clear();
    other.next = 0;
    return *this;
}

// The unused slots go back with the next one to be handed out on top, as they were taken.
void Object::SlotBlock::GiveBack() {
    SlotTable& table = Table();
    for (size_t i = slots.size(); i > next; --i)
        table.freeSlots.push_back(slots[i - 1]);
    slots.clear();
    next = 0;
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
