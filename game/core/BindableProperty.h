// A value with change listeners: the way models expose their state. Listeners run only when a set really changes
// the value, in registration order, with the same dispatch rules as ListenerList.
#pragma once

#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

#include "game/core/ListenerList.h"
#include "game/core/UnRegisterHandle.h"

namespace ringmerge {

// Whether a set to `next` leaves `current` unchanged. Exact equality, except that floating-point NaN equals NaN, so
// that setting NaN twice is not a change; strings compare by character (ordinal).
template <typename T>
bool PropertyValueEquals(const T& current, const T& next) {
    if constexpr (std::is_floating_point_v<T>) {
        return current == next || (std::isnan(current) && std::isnan(next));
    } else {
        return current == next;
    }
}

template <typename T>
class BindableProperty {
public:
    using Listener = std::function<void(const T&)>;

    BindableProperty() = default;
    explicit BindableProperty(T initialValue) : value(std::move(initialValue)) {}
    BindableProperty(const BindableProperty&) = delete;
    BindableProperty& operator=(const BindableProperty&) = delete;

    const T& Value() const { return value; }

    // Listeners get the stored value; one that sets this property again makes the rest of the outer dispatch see
    // the newer value.
    void SetValue(T newValue) {
        if (PropertyValueEquals(value, newValue)) return;
        value = std::move(newValue);
        listeners.Invoke(value);
    }

    void SetValueWithoutEvent(T newValue) { value = std::move(newValue); }

    // The listener is not called now, only on later changes.
    UnRegisterHandle Register(Listener listener) { return listeners.Add(std::move(listener)); }

private:
    T value{};
    ListenerList<const T&> listeners;
};

// Adds `amount` to a numeric property, notifying as SetValue does.
template <typename T>
void AddToProperty(BindableProperty<T>& property, T amount) {
    property.SetValue(property.Value() + amount);
}

}  // namespace ringmerge
