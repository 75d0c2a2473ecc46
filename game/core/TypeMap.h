// Dense per-type ids and a map from a C++ type to the one object kept for it: the lookup behind the architecture's
// registry, its command and query pools and its event table. A lookup is an index into a vector, so it never allocates.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace ringmerge {
namespace detail {

inline std::size_t NextTypeId() {
    static std::size_t next = 0;
    return next++;
}

}  // namespace detail

// A small number unique to T for the whole run, handed out in order of first use.
template <typename T>
std::size_t TypeId() {
    static const std::size_t id = detail::NextTypeId();
    return id;
}

// Owns at most one object per key type. The stored object may be of a type derived from its key.
class TypeMap {
public:
    template <typename T>
    T* Find() const {
        const std::size_t id = TypeId<T>();
        return id < slots.size() ? static_cast<T*>(slots[id].get()) : nullptr;
    }

    // Files `object` under T, replacing what was there.
    template <typename T>
    T& Insert(std::unique_ptr<T> object) {
        const std::size_t id = TypeId<T>();
        if (id >= slots.size()) slots.resize(id + 1);
        T& stored = *object;
        slots[id] = std::shared_ptr<void>(std::move(object));
        return stored;
    }

    // The object filed under T, made with T's parameterless constructor on first use.
    template <typename T>
    T& FindOrCreate() {
        if (T* found = Find<T>()) return *found;
        return Insert(std::make_unique<T>());
    }

private:
    // shared_ptr<void> keeps the deleter of the stored type, so one vector holds objects of unrelated types.
    std::vector<std::shared_ptr<void>> slots;
};

}  // namespace ringmerge
