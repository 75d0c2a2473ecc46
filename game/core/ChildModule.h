// Data modules that belong to a model and form a tree: each holds the unregister handles of its bindings and its
// child modules, and RecycleSelf returns it to the child-module pool, releasing both.
#pragma once

#include <map>
#include <vector>

#include "game/core/UnRegisterHandle.h"

namespace ringmerge {

class IModel;

// Modules come from ChildModulePool (directly or through GetChildModule), which owns them for the whole run. The pool
// hands a recycled module out again with its old fields: whoever takes one must reset every field and bind its
// storage anew.
class ChildModule {
public:
    ChildModule();
    virtual ~ChildModule();
    ChildModule(const ChildModule&) = delete;
    ChildModule& operator=(const ChildModule&) = delete;

    // Every live module by SortID. Pooled modules are never freed while playing, so in the game this is every module
    // ever created.
    static const std::map<int, ChildModule*>& ChildModelDict() { return modulesBySortId; }

    // Unique for the run, in order of construction.
    const int SortID;

    // Both keep insertion order and ignore what they already hold.
    void AddChildModule(ChildModule& child);
    void AddUnRegister(const UnRegisterHandle& handle);
    void RemoveUnRegister(const UnRegisterHandle& handle);

    // Files this module with the pool first, then releases its handles in the order added, then recycles its
    // children in the order added. Both lists are empty afterwards.
    virtual void RecycleSelf();

    std::size_t ChildCount() const { return childModuleSet.size(); }
    std::size_t UnRegisterCount() const { return mUnRegisters.size(); }

protected:
    // The model this module belongs to, set by the subclass when it resets the module.
    IModel* model = nullptr;

private:
    friend class ChildModulePool;

    static inline std::map<int, ChildModule*> modulesBySortId;
    static inline int SortIndex = 0;

    std::vector<UnRegisterHandle> mUnRegisters;
    std::vector<ChildModule*> childModuleSet;
    // Kept by the pool: only modules it made may be filed, and each at most once.
    bool ownedByPool = false;
    bool inPool = false;
};

}  // namespace ringmerge
