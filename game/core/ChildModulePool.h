// The pool of child modules, keyed by each module's own type so that a recycled module is handed out again. It owns
// every module it has made, for the whole run.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "game/core/ChildModule.h"
#include "game/core/Singleton.h"

namespace ringmerge {

class ChildModulePool : public Singleton<ChildModulePool> {
public:
    // The module of type T filed first, taken out of the pool, or a new T when none is filed.
    template <typename T>
    T& GetChildPool() {
        static_assert(std::is_base_of_v<ChildModule, T>, "the pool holds child modules");
        auto found = childModulePoolDict.find(typeid(T));
        if (found == childModulePoolDict.end() || found->second.empty()) return Create<T>();
        ChildModule* module = found->second.front();
        found->second.pop_front();
        module->inPool = false;
        return static_cast<T&>(*module);
    }

    // Files the module under its run-time type. A module the pool did not make, or one already filed, is logged and
    // left out, so that no module is handed to two owners and none outlives its filing.
    void PutChildPool(ChildModule& module);

    template <typename T>
    std::size_t PooledCount() const {
        auto found = childModulePoolDict.find(typeid(T));
        return found == childModulePoolDict.end() ? 0 : found->second.size();
    }

private:
    template <typename T>
    T& Create() {
        auto made = std::make_unique<T>();
        T& module = *made;
        module.ownedByPool = true;
        created.push_back(std::move(made));
        return module;
    }

    std::unordered_map<std::type_index, std::deque<ChildModule*>> childModulePoolDict;
    std::vector<std::unique_ptr<ChildModule>> created;
};

}  // namespace ringmerge
