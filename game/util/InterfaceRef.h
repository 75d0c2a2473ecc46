// A checked reference to a scene component through one of its interfaces: it reads as null once the component is
// destroyed, as engine::Ref does.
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
        : component(target) {}  // NOLINT: implicit, as a raw pointer becomes an engine::Ref

    I* Get() const { return dynamic_cast<I*>(component.Get()); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    engine::Ref<engine::Component> component;
};

}  // namespace ringmerge
