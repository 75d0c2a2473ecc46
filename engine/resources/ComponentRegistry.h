// The component classes that templates may name, with the factory of each. The engine's own classes are named by
// RegisterEngineTypes (engine/wiring), the game's by its own wiring, before templates that use them are built.
#pragma once

#include <string>
#include <string_view>
#include <typeindex>

#include "engine/scene/Node.h"

namespace engine {

namespace detail {
template <typename T>
Component& AddComponentOf(Node& node) {
    return node.AddComponent<T>();
}
}  // namespace detail

class ComponentRegistry {
public:
    // Names T's class for templates. Naming a known class again with another type replaces it, with a warning.
    template <typename T>
    static void Register(std::string_view name) {
        Add(name, typeid(T), &detail::AddComponentOf<T>);
    }

    // Adds a component of the named class to `node`; null when no class has that name.
    static Component* Create(std::string_view name, Node& node);
    // The name a type was registered under; empty when it was not.
    static std::string_view NameOf(std::type_index type);

private:
    using Factory = Component& (*)(Node&);
    static void Add(std::string_view name, std::type_index type, Factory factory);
};

}  // namespace engine
