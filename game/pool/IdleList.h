// The idle nodes of a pool, oldest first, read as a vector is. Taking the oldest moves a start index instead of
// every node behind it; the slots taken are dropped in one block once they are as many as the nodes still idle.
// Each taking and returning thus costs a constant on average, and once the list has run through its busiest
// pattern of takes and returns (it keeps at most twice its largest size) neither allocates.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Object.h"

namespace ringmerge::BufferPool {

class IdleList {
public:
    using Entry = engine::Ref<engine::Node>;
    using const_iterator = std::vector<Entry>::const_iterator;

    std::size_t size() const { return entries.size() - start; }
    bool empty() const { return start == entries.size(); }
    const Entry& front() const { return entries[start]; }
    const Entry& back() const { return entries.back(); }
    const_iterator begin() const { return entries.begin() + static_cast<std::ptrdiff_t>(start); }
    const_iterator end() const { return entries.end(); }

    void reserve(std::size_t count) { entries.reserve(start + count); }
    void push_back(const Entry& node) { entries.push_back(node); }
    // Removes the oldest; the list must not be empty.
    void pop_front() {
        entries[start++].Reset();
        if (2 * start < entries.size()) return;
        entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(start));
        start = 0;
    }

private:
    std::vector<Entry> entries;
    std::size_t start = 0;  // entries before it have been taken
};

}  // namespace ringmerge::BufferPool
