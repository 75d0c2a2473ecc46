// Child-module bookkeeping, the recycle order and the pool's filing rules.
#include "game/core/ChildModule.h"

#include <algorithm>
#include <string_view>
#include <typeindex>

#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "game/core/ChildModulePool.h"
#include "game/core/TypeName.h"

namespace ringmerge {
namespace {

template <typename T>
void AddOnce(std::vector<T>& set, const T& item) {
    if (std::find(set.begin(), set.end(), item) == set.end()) set.push_back(item);
}

}  // namespace

// The counter is shared by all modules and never goes back, so the first three constructed get 0,
// 1 and 2, and a destroyed module's number is not reused.
ChildModule::ChildModule() : SortID(SortIndex++) {
    modulesBySortId[SortID] = this;
}

ChildModule::~ChildModule() {
    modulesBySortId.erase(SortID);
}

void ChildModule::AddChildModule(ChildModule& child) {
    AddOnce(childModuleSet, &child);
}

void ChildModule::AddUnRegister(const UnRegisterHandle& handle) {
    AddOnce(mUnRegisters, handle);
}

void ChildModule::RemoveUnRegister(const UnRegisterHandle& handle) {
    std::erase(mUnRegisters, handle);
}

void ChildModule::RecycleSelf() {
    // The result is not checked: a module the pool refuses still releases its handles and recycles
    // its children below.
    ChildModulePool::Instance().PutChildPool(*this);
    // Indexing keeps the loops valid if a release or a child's recycle reaches back into this module.
    for (std::size_t i = 0; i < mUnRegisters.size(); ++i)
        mUnRegisters[i].UnRegister();
    mUnRegisters.clear();
    // Each child recycles its own subtree before the next one starts: for a parent P with children
    // A and B, where A holds C, the filing order is P, A, C, B.
    for (std::size_t i = 0; i < childModuleSet.size(); ++i)
        childModuleSet[i]->RecycleSelf();
    childModuleSet.clear();
}

void ChildModulePool::PutChildPool(ChildModule& module) {
    // An empty text means the module may be filed. Ownership is tested first, so a module from
    // elsewhere gets that reason.
    const std::string_view problem = !module.ownedByPool ? "was not made by the pool"
                                     : module.inPool     ? "is already in the pool"
                                                         : "";
    if (!problem.empty()) {
        engine::Log::Warning(engine::Format("[{0}]:{1} #{2} {3}; not filed", TypeName<ChildModulePool>(),
                                            DynamicTypeName(module), module.SortID, problem));
        return;
    }
    module.inPool = true;
    // typeid of a reference gives the run-time type, the key GetChildPool<T> looks up. Filing at
    // the back and taking from the front reuses the longest-waiting module first.
    childModulePoolDict[typeid(module)].push_back(&module);
}

}  // namespace ringmerge
