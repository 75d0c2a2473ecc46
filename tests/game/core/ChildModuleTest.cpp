/*
 * Checks modules that own child modules and event handles, and the pool that hands such modules
 * out again. Recycling a module files it in the pool under its type, then releases its handles and
 * finally recycles its children, which do the same in turn. The tests log these steps in a shared
 * list to pin down their order. As the pool lives for the whole run, a module type used by two
 * tests would carry its pool count from one into the other.
 */
#include "game/core/ChildModule.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "game/core/ChildModulePool.h"
#include "game/core/UnRegisterEx.h"

namespace ringmerge {
namespace {

// The pool is one instance for the whole run, so each test uses module types of its own.
std::vector<std::string> steps;

// Records every release as "release:<name>" together with how many modules of type T the pool held at that moment.
template <typename T>
class RecordingSource : public ListenerSource {
public:
    // The pool count taken at the moment of release tells whether the module was already filed by
    // then.
    void Remove(std::uint64_t id) override {
        steps.push_back("release:" + std::to_string(id) +
                        " pooled:" + std::to_string(ChildModulePool::Instance().PooledCount<T>()));
    }
};

template <typename T>
UnRegisterHandle RecordedHandle(const std::shared_ptr<RecordingSource<T>>& source, std::uint64_t id) {
    // Handles built from the same source and id stand for the same registration, which the tests
    // use for duplicates and for removal.
    return UnRegisterHandle(source, id);
}

// Each number makes a separate type, and with it a separate place in the pool.
template <int N>
class NamedModule : public ChildModule {
public:
    // Writes its entry before calling the base, so "recycle" precedes the releases and child
    // recycles that the base call causes.
    void RecycleSelf() override {
        steps.push_back("recycle:" + std::to_string(N));
        ChildModule::RecycleSelf();
    }
};

TEST(ChildModule, ConstructionNumbersModulesAndFilesThemBySortIdUntilTheyAreFreed) {
    // The number is kept outside the block because the module itself cannot be asked for it any
    // more.
    int firstId = 0;
    {
        ChildModule first;
        ChildModule second;
        firstId = first.SortID;
        EXPECT_EQ(second.SortID, first.SortID + 1);
        EXPECT_EQ(ChildModule::ChildModelDict().at(first.SortID), &first);
        EXPECT_EQ(ChildModule::ChildModelDict().at(second.SortID), &second);
    }
    // Destruction takes the entry out of the dictionary.
    EXPECT_FALSE(ChildModule::ChildModelDict().contains(firstId)) << "no entry may point at a freed module";
}

TEST(ChildModule, RecycleFilesItselfThenReleasesItsHandlesThenRecyclesItsChildren) {
    steps.clear();
    using Parent = NamedModule<1>;
    auto source = std::make_shared<RecordingSource<Parent>>();
    Parent& parent = ChildModulePool::Instance().GetChildPool<Parent>();
    // Takes the child from the pool and attaches it to the parent, which is why recycling the
    // parent reaches it.
    NamedModule<2>& childA = GetChildModule<NamedModule<2>>(parent);
    NamedModule<3>& childB = GetChildModule<NamedModule<3>>(parent);
    UnRegisterWhenRecycle(RecordedHandle(source, 11), parent);
    UnRegisterWhenRecycle(RecordedHandle(source, 12), parent);
    // Handle 11 is added a second time on purpose. It must be released once, so "release:11"
    // appears a single time below.
    UnRegisterWhenRecycle(RecordedHandle(source, 11), parent);
    // The children's handles use the same source, whose type is the parent's. "pooled:1" behind 21
    // and 31 therefore counts parents, not children.
    UnRegisterWhenRecycle(RecordedHandle(source, 21), childA);
    UnRegisterWhenRecycle(RecordedHandle(source, 31), childB);

    parent.RecycleSelf();
    // The parent is filed first, then its handles go in the order they were added, then childA
    // runs through all its steps before childB starts.
    EXPECT_EQ(steps, (std::vector<std::string>{"recycle:1", "release:11 pooled:1", "release:12 pooled:1", "recycle:2",
                                               "release:21 pooled:1", "recycle:3", "release:31 pooled:1"}));
    // Handles and children are let go as well, so a reused module does not start with those of its
    // previous use.
    EXPECT_EQ(parent.ChildCount(), 0u);
    EXPECT_EQ(parent.UnRegisterCount(), 0u);
    EXPECT_EQ(childA.UnRegisterCount(), 0u);
    EXPECT_EQ(ChildModulePool::Instance().PooledCount<NamedModule<2>>(), 1u);
    EXPECT_EQ(ChildModulePool::Instance().PooledCount<NamedModule<3>>(), 1u);
}

TEST(ChildModule, RemovedHandleIsNotReleasedByTheRecycle) {
    steps.clear();
    using Module = NamedModule<4>;
    auto source = std::make_shared<RecordingSource<Module>>();
    Module& module = ChildModulePool::Instance().GetChildPool<Module>();
    // The handle is passed back to the caller, so it can be kept in the same statement that ties
    // it to the module.
    UnRegisterHandle kept = UnRegisterWhenRecycle(RecordedHandle(source, 41), module);
    module.AddUnRegister(RecordedHandle(source, 42));
    // Built afresh instead of reusing the one above: removal matches by source and id. It only
    // forgets the handle, so no "release:42" is logged.
    module.RemoveUnRegister(RecordedHandle(source, 42));
    EXPECT_EQ(kept.Id(), 41u);
    module.RecycleSelf();
    EXPECT_EQ(steps, (std::vector<std::string>{"recycle:4", "release:41 pooled:1"}));
}

class ReusedModule : public ChildModule {
public:
    int level = 0;
};
class OtherModule : public ChildModule {};

TEST(ChildModulePool, HandsARecycledModuleOutAgainOnlyForItsOwnType) {
    ChildModulePool& pool = ChildModulePool::Instance();
    // With nothing filed for this type, the pool makes a new module. It is counted as pooled only
    // after it has been recycled.
    ReusedModule& made = pool.GetChildPool<ReusedModule>();
    EXPECT_EQ(pool.PooledCount<ReusedModule>(), 0u) << "a new module is not filed";
    made.level = 7;
    made.RecycleSelf();
    EXPECT_EQ(pool.PooledCount<ReusedModule>(), 1u);

    OtherModule& other = pool.GetChildPool<OtherModule>();
    // The two types are unrelated siblings, so both pointers are cast to their common base to be
    // comparable.
    EXPECT_NE(static_cast<ChildModule*>(&other), static_cast<ChildModule*>(&made));
    ReusedModule& again = pool.GetChildPool<ReusedModule>();
    EXPECT_EQ(&again, &made);
    // The pool does not reset fields. The 7 from the earlier use is still there, and whoever takes
    // the module has to set it.
    EXPECT_EQ(again.level, 7) << "the owner resets a reused module";
    EXPECT_EQ(pool.PooledCount<ReusedModule>(), 0u);
}

class TwiceRecycledModule : public ChildModule {};
class StandaloneModule : public ChildModule {};

TEST(ChildModulePool, RefusesModulesItCannotHandOutSafely) {
    ChildModulePool& pool = ChildModulePool::Instance();
    engine::LogCapture log;
    TwiceRecycledModule& module = pool.GetChildPool<TwiceRecycledModule>();
    module.RecycleSelf();
    // Filing the module twice would let the pool hand the same object to two owners, so the second
    // attempt is refused with a warning.
    module.RecycleSelf();
    EXPECT_EQ(pool.PooledCount<TwiceRecycledModule>(), 1u);

    // Lives on the stack and is freed at the end of the test. Had the pool filed it, a later take
    // would return a dangling module.
    StandaloneModule standalone;
    standalone.RecycleSelf();
    EXPECT_EQ(pool.PooledCount<StandaloneModule>(), 0u);

    // The warnings come in the order of the attempts: the double recycle first, then the foreign
    // module. Only the telling part of each text is compared.
    const auto warnings = log.Messages(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("is already in the pool"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("was not made by the pool"), std::string::npos) << warnings[1];
}

}  // namespace
}  // namespace ringmerge
