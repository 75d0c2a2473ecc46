// Base of the plain view controllers that own a piece of the world (a unit, a producer, a build site) and a tree
// of child controllers. A controller owns its children, its unregister handles and its delays, and its destroy step
// releases all of them, so no listener or delay outlives it. Children are owned through unique pointers; the
// destroy step of a child removed with DestroyControlView frees it afterwards.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <typeindex>
#include <utility>
#include <vector>

#include "game/core/App.h"
#include "game/core/IController.h"
#include "game/core/LogTool.h"
#include "game/core/TypeMap.h"
#include "game/core/UnRegisterHandle.h"

namespace ringmerge {

class TimeDelayProxy;

class ControlView : public ILogInterface, public Controller<App> {
public:
    using Owned = std::unique_ptr<ControlView>;
    using ViewList = std::vector<Owned>;

    ControlView() = default;
    ~ControlView() override = default;
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;

    bool Destoryed = false;
    bool isNeedRecyle = false;

    void AddUnRegister(UnRegisterHandle handle) { registerEventList.push_back(std::move(handle)); }
    void UnAllRegister();

    void AddTimeDelayProxy(TimeDelayProxy& delay) { timeDelayProxyList.push_back(&delay); }
    void CompleteTimeDelayProxy(TimeDelayProxy& delay);
    void StopAllTimeDelayProxy();

    template <typename T>
    T& AddControlView(std::unique_ptr<T> view);
    template <typename T>
    T& InsertControlView(size_t index, std::unique_ptr<T> view);
    // Takes the child out of the children of type T and hands it back; empty when it is not among them.
    template <typename T>
    std::unique_ptr<T> RemoveControlView(T& view);
    // Takes the child out, runs its destroy step and frees it (or files it for reuse when it asks for that).
    template <typename T>
    void DestroyControlView(T& view);
    template <typename T>
    void DestroyControlViewList() {
        if (ViewList* list = ChildList(TypeId<T>())) DestroyControlViewList(*list);
    }
    // Runs every entry's destroy step in list order, then empties the list.
    static void DestroyControlViewList(ViewList& list);
    // A snapshot of the children of type T in order; changing it changes nothing.
    template <typename T>
    std::vector<T*> GetControlViewList() const;
    // The children of type T read in place, for per-frame steps that must not copy the list.
    template <typename T>
    size_t ControlViewCount() const {
        const ViewList* list = ChildList(TypeId<T>());
        return list ? list->size() : 0;
    }
    template <typename T>
    T& ControlViewAt(size_t index) const {
        return static_cast<T&>(*ChildList(TypeId<T>())->at(index));
    }
    // The whole list at once, for a step over every child that adds and removes none meanwhile.
    template <typename T>
    std::span<const Owned> ControlViewsOf() const {
        const ViewList* list = ChildList(TypeId<T>());
        return list ? std::span<const Owned>(*list) : std::span<const Owned>();
    }
    // The first child of type T that `match` accepts, or null; looks through the children without copying them.
    template <typename T, typename Match>
    T* FindControlView(Match&& match) const;

    // A reused controller of type T when one was filed, else a new one.
    template <typename T>
    static std::unique_ptr<T> GetControlViewFromPool();

    // The destroy step; subclasses extend it and call the base.
    virtual void OnDestroy();

private:
    // Per-frame steps look their children up many times a frame: a short scan of small numbers.
    ViewList* ChildList(std::size_t type) {
        for (auto& [key, list] : controlViewDict)
            if (key == type) return &list;
        return nullptr;
    }
    const ViewList* ChildList(std::size_t type) const { return const_cast<ControlView*>(this)->ChildList(type); }
    ViewList& ChildListOrNew(std::size_t type);
    static void Finish(Owned view);
    static std::vector<std::pair<std::type_index, ViewList>>& ControlViewPoolDict();

    std::vector<UnRegisterHandle> registerEventList;
    std::vector<TimeDelayProxy*> timeDelayProxyList;
    // By TypeId of the child type, in the order the child types were first added.
    std::vector<std::pair<std::size_t, ViewList>> controlViewDict;
};

template <typename T>
T& ControlView::AddControlView(std::unique_ptr<T> view) {
    T& added = *view;
    ChildListOrNew(TypeId<T>()).push_back(std::move(view));
    return added;
}

template <typename T>
T& ControlView::InsertControlView(size_t index, std::unique_ptr<T> view) {
    T& added = *view;
    ViewList& list = ChildListOrNew(TypeId<T>());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), std::move(view));
    return added;
}

template <typename T>
std::unique_ptr<T> ControlView::RemoveControlView(T& view) {
    ViewList* list = ChildList(TypeId<T>());
    if (!list) return nullptr;
    auto it = std::find_if(list->begin(), list->end(), [&](const Owned& v) { return v.get() == &view; });
    if (it == list->end()) return nullptr;
    std::unique_ptr<T> removed(static_cast<T*>(it->release()));
    list->erase(it);
    return removed;
}

template <typename T>
void ControlView::DestroyControlView(T& view) {
    std::unique_ptr<T> removed = RemoveControlView(view);
    if (!removed) return;
    removed->OnDestroy();
    Finish(std::move(removed));
}

template <typename T>
std::vector<T*> ControlView::GetControlViewList() const {
    std::vector<T*> snapshot;
    if (const ViewList* list = ChildList(TypeId<T>()))
        for (const Owned& v : *list)
            snapshot.push_back(static_cast<T*>(v.get()));
    return snapshot;
}

template <typename T, typename Match>
T* ControlView::FindControlView(Match&& match) const {
    if (const ViewList* list = ChildList(TypeId<T>()))
        for (const Owned& v : *list)
            if (T* view = static_cast<T*>(v.get()); match(*view)) return view;
    return nullptr;
}

template <typename T>
std::unique_ptr<T> ControlView::GetControlViewFromPool() {
    for (auto& [type, list] : ControlViewPoolDict())
        if (type == typeid(T) && !list.empty()) {
            std::unique_ptr<T> reused(static_cast<T*>(list.front().release()));
            list.erase(list.begin());
            return reused;
        }
    return std::make_unique<T>();
}

}  // namespace ringmerge
