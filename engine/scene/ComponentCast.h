// The cast behind typed component lookups: a dynamic_cast from Component that remembers, per dynamic type, when the
// answer is no. A failed cast searches the whole class tree (comparing type names on the way), and lookups over a
// node's components mostly fail.
#pragma once

#include <array>
#include <cstdint>
#include <typeinfo>

#include "engine/scene/Component.h"

namespace engine {

template <typename T>
T* ComponentCast(Component* component) {
    // The types known not to be a T, by the address of their type_info, in a small table where a newcomer takes
    // the place of the one that hashes alike. "Not a T" holds for every object of a type, so the table never
    // misleads. Main thread only, like the scene.
    static std::array<const std::type_info*, 64> notT{};
    const std::type_info& type = typeid(*component);
    const size_t index = (reinterpret_cast<uintptr_t>(&type) >> 4) % notT.size();
    if (notT[index] == &type) return nullptr;
    T* result = dynamic_cast<T*>(component);
    if (!result) notT[index] = &type;
    return result;
}

}  // namespace engine
