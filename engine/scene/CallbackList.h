// The components that take one per-frame callback, in creation order. Joining and leaving are safe while the list
// is being walked: a leaver's slot is blanked, a joiner waits until the next walk. Steady use allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class CallbackList {
public:
    void Join(Component& component, uint64_t serial);
    void Leave(Component& component, uint64_t serial);

    // Calls `visit` on every member, in creation order, after taking in the joiners.
    template <typename F>
    void ForEach(F&& visit) {
        TakeJoiners();
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (Component* c = slots[i].component) visit(*c);
    }
    // Drops every member; joiners that arrived during a walk stay for the next one.
    void ClearMembers();
    std::size_t Size() const;

private:
    struct Slot {
        uint64_t serial;
        Component* component;
    };
    void TakeJoiners();
    void Compact();

    std::vector<Slot> slots;    // sorted by serial; blanked slots keep their serial
    std::vector<Slot> joiners;  // in join order
    std::vector<Slot> merged;   // where joiners are merged in; swapped with slots, so both keep their capacity
    bool hasBlanks = false;
};

}  // namespace engine
