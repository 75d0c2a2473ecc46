// Sorted slots with blanks, merged with joiners from the back so that no temporary buffer is needed.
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
    Compact();
    if (joiners.empty()) return;
    std::sort(joiners.begin(), joiners.end(), [](const Slot& a, const Slot& b) { return a.serial < b.serial; });
    size_t read = slots.size();
    size_t join = joiners.size();
    slots.resize(read + join);
    for (size_t write = slots.size(); join > 0;) {
        if (read > 0 && slots[read - 1].serial > joiners[join - 1].serial)
            slots[--write] = slots[--read];
        else
            slots[--write] = joiners[--join];
    }
    joiners.clear();
}

}  // namespace engine
