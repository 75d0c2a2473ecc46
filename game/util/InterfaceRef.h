// A checked reference to a scene component through one of its interfaces: it reads as null once the component is
// destroyed, as engine::Ref does. The interface pointer is taken once, when the reference is made.
#pragma once

#include <concepts>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace ringmerge {

template <typename I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    template <typename T>
    requires std::derived_from<T, engine::Component> && std::derived_from<T, I> InterfaceRef(T* target)
        : component(target), target(target) {}  // NOLINT: implicit, as a raw pointer becomes an engine::Ref

    I* Get() const { return component.Get() ? target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

private:
    engine::Ref<engine::Component> component;
    I* target = nullptr;
};

}  // namespace ringmerge
