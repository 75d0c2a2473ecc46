// The cast behind typed component lookups: a dynamic_cast from Component that remembers, per dynamic type, whether
// the answer is yes. A failed cast searches the whole class tree (comparing type names on the way), and lookups
// over a node's components mostly fail; a known component class is reached by a static cast.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/Component.h"

namespace engine {

template <typename T>
T* ComponentCast(Component* component) {
    // Whether a type is a T, by the address of its type_info, in a small table where a newcomer takes the place of
    // the one that hashes alike. The answer holds for every object of the type, so the table never misleads. Main
    // thread only, like the scene.
    struct Known {
        const std::type_info* type = nullptr;
        bool isT = false;
    };
    static std::array<Known, 64> known{};
    const std::type_info& type = typeid(*component);
    Known& entry = known[(reinterpret_cast<uintptr_t>(&type) >> 4) % known.size()];
    if (entry.type == &type) {
        if (!entry.isT) return nullptr;
        // Component is never a virtual base, so the downcast is fixed by the classes; an interface beside
        // Component is found by the full cast.
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(component);
        else
            return dynamic_cast<T*>(component);
    }
    T* result = dynamic_cast<T*>(component);
    entry = {&type, result != nullptr};
    return result;
}

}  // namespace engine
