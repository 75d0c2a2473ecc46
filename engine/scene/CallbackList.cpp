// Sorted slots with blanks, merged with the joiners into a kept second buffer in one pass.
#include "engine/scene/CallbackList.h"

#include <algorithm>

namespace engine {

void CallbackList::Join(Component& component, uint64_t serial) {
    joiners.push_back({serial, &component});
}

void CallbackList::Leave(Component& component, uint64_t serial) {
    auto it = std::lower_bound(slots.begin(), slots.end(), serial,
                               [](const Slot& s, uint64_t value) { return s.serial < value; });
    if (it != slots.end() && it->serial == serial && it->component == &component) {
        it->component = nullptr;
        hasBlanks = true;
        return;
    }
    // Not walked yet: dropped outright, so that a component toggled many times within a frame leaves no trail.
    joiners.erase(
        std::remove_if(joiners.begin(), joiners.end(), [&](const Slot& s) { return s.component == &component; }),
        joiners.end());
}

void CallbackList::ClearMembers() {
    slots.clear();
    hasBlanks = false;
}

std::size_t CallbackList::Size() const {
    return static_cast<std::size_t>(
               std::count_if(slots.begin(), slots.end(), [](const Slot& s) { return s.component; })) +
           joiners.size();
}

void CallbackList::Compact() {
    if (!hasBlanks) return;
    slots.erase(std::remove_if(slots.begin(), slots.end(), [](const Slot& s) { return !s.component; }), slots.end());
    hasBlanks = false;
}

void CallbackList::TakeJoiners() {
    if (joiners.empty()) {
        Compact();
        return;
    }
    std::sort(joiners.begin(), joiners.end(), [](const Slot& a, const Slot& b) { return a.serial < b.serial; });
    // One pass: the members without blanks, the joiners merged in by serial.
    merged.clear();
    merged.reserve(slots.size() + joiners.size());
    auto join = joiners.begin();
    for (const Slot& slot : slots) {
        if (!slot.component) continue;
        for (; join != joiners.end() && join->serial < slot.serial; ++join)
            merged.push_back(*join);
        merged.push_back(slot);
    }
    merged.insert(merged.end(), join, joiners.end());
    slots.swap(merged);
    joiners.clear();
    hasBlanks = false;
}

}  // namespace engine
