// Lifetime and storage bindings for unregister handles: tie a handle to the owner whose end releases it (window close,
// view-controller destroy, child-module recycle, scene-node disable), take child modules from the pool, and bind a
// property to a storage key.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/scene/Node.h"
#include "game/core/BindableProperty.h"
#include "game/core/ChildModule.h"
#include "game/core/ChildModulePool.h"
#include "game/core/UnRegisterHandle.h"
#include "game/types/StoredRange.h"

namespace ringmerge {

// An owner that keeps handles and releases them all when it ends.
template <typename TOwner>
concept UnRegisterOwner = requires(TOwner& owner, const UnRegisterHandle& handle) {
    owner.AddUnRegister(handle);
};

namespace detail {

template <UnRegisterOwner TOwner>
UnRegisterHandle KeepUntilOwnerEnds(const UnRegisterHandle& handle, TOwner& owner) {
    owner.AddUnRegister(handle);
    return handle;
}

}  // namespace detail

// Each returns the handle it was given.
template <UnRegisterOwner TWindow>
UnRegisterHandle UnRegisterWhenCloseForm(const UnRegisterHandle& handle, TWindow& window) {
    return detail::KeepUntilOwnerEnds(handle, window);
}
template <UnRegisterOwner TView>
UnRegisterHandle UnRegisterWhenControlViewDestory(const UnRegisterHandle& handle, TView& view) {
    return detail::KeepUntilOwnerEnds(handle, view);
}
template <UnRegisterOwner TModule>
UnRegisterHandle UnRegisterWhenRecycle(const UnRegisterHandle& handle, TModule& childModule) {
    return detail::KeepUntilOwnerEnds(handle, childModule);
}

// Keeps the handle on the node and unregisters it the next time the node stops being active (components that
// register again each time they are enabled).
inline UnRegisterHandle UnRegisterWhenGameObjectDisable(const UnRegisterHandle& handle, engine::Node& node) {
    node.CallOnNextDisable([kept = handle]() mutable { kept.UnRegister(); });
    return handle;
}

// A module of type T from the pool, recorded as a child of `parentModule`.
template <typename T>
T& GetChildModule(ChildModule& parentModule) {
    T& child = ChildModulePool::Instance().GetChildPool<T>();
    parentModule.AddChildModule(child);
    return child;
}

// Loads the property from `key` without notifying, then writes every real change back at once. `storage` is any
// object with GetLocalValue(key, T defaultValue) and SetLocalValue(key, T), member templates included, and must
// outlive the binding. The binding lasts as long as the property unless the returned handle is released (a child
// module ties it to its recycle).
template <typename T, typename TStorage>
UnRegisterHandle WriteBackToStorage(BindableProperty<T>& property, TStorage& storage, std::string_view key) {
    return property.Register(
        [&storage, savedKey = std::string(key)](const T& value) { storage.SetLocalValue(savedKey, value); });
}

template <typename T, typename TStorage>
UnRegisterHandle SetValueAndRegister(BindableProperty<T>& property, TStorage& storage, std::string_view key,
                                     std::type_identity_t<T> defaultValue) {
    property.SetValueWithoutEvent(storage.GetLocalValue(key, std::move(defaultValue)));
    return WriteBackToStorage(property, storage, key);
}

// The same for a number its owner can only use within `range`: a stored value outside it is replaced (see
// ReadInRange).
template <typename T, typename TStorage>
UnRegisterHandle SetValueAndRegister(BindableProperty<T>& property, TStorage& storage, std::string_view key,
                                     std::type_identity_t<T> defaultValue, StoredRange<T> range) {
    property.SetValueWithoutEvent(ReadInRange(storage, key, defaultValue, range));
    return WriteBackToStorage(property, storage, key);
}

}  // namespace ringmerge
