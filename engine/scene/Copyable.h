// Opting a component type in to the copies Instantiate makes: one ENGINE_COPYABLE(Type) line in its public section.
//
// The copy is made by the type's copy constructor, so a type whose fields hold run-time state (listeners, caches)
// writes a copy constructor that takes over only what an authored copy should carry.
#pragma once

#include <typeinfo>

#include "engine/scene/Node.h"

namespace engine {

// Adds a copy of `original` to `target`; null when `original` is of a subclass that did not opt in itself, so that a
// copy is never cut down to a base class.
template <typename T>
Component* CloneAs(const T& original, Node& target) {
    if (typeid(original) != typeid(T)) return nullptr;
    return &target.AddComponent<T>(original);
}

}  // namespace engine

#define ENGINE_COPYABLE(Type)                                         \
    engine::Component* CloneTo(engine::Node& target) const override { \
        return engine::CloneAs<Type>(*this, target);                  \
    }
