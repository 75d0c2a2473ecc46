/*
 * These tests check how a bindable property is tied to a stored value and how registrations end
 * with their owners. SetValueAndRegister loads the stored value into the property and leaves a
 * handler behind that writes later changes back, until the returned handle is released. In-memory
 * storages with open maps let a test seed a key and read back what was written. The later tests
 * give handles to windows, pooled modules and a scene node, then change the property before and
 * after the owner ends and compare the counts.
 */
#include "game/core/UnRegisterEx.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/core/BindableProperty.h"

namespace ringmerge {
namespace {

// An in-memory stand-in for a typed storage, counting its writes.
template <typename T>
class FakeStorage {
public:
    // The transparent comparator lets find take the string_view key directly, without building a
    // std::string for each lookup.
    std::map<std::string, T, std::less<>> values;
    int writes = 0;

    T GetLocalValue(std::string_view key, T defaultValue) {
        auto found = values.find(key);
        // A missing key yields the default without inserting it, so a test can tell a read from a
        // write by looking at the map.
        return found == values.end() ? defaultValue : found->second;
    }
    void SetLocalValue(std::string_view key, T value) {
        ++writes;
        values[std::string(key)] = value;
    }
};

// The enumeration storage serves every enumeration through member templates.
class FakeEnumStorage {
public:
    std::map<std::string, int, std::less<>> values;

    template <typename E>
    E GetLocalValue(std::string_view key, E defaultValue) {
        auto found = values.find(key);
        // Values are held as plain ints, so one map serves several enumeration types; the caller's
        // E decides what the number is cast back to.
        return found == values.end() ? defaultValue : static_cast<E>(found->second);
    }
    template <typename E>
    void SetLocalValue(std::string_view key, E value) {
        values[std::string(key)] = static_cast<int>(value);
    }
};

TEST(SetValueAndRegister, LoadsSilentlyAndWritesOnlyRealChanges) {
    FakeStorage<double> storage;
    storage.values["P195_Gold"] = 5.0;
    BindableProperty<double> gold;
    std::vector<double> seen;
    // Registered before the load on purpose: a notification sent while loading would land in seen
    // and fail the check below.
    gold.Register([&](const double& value) { seen.push_back(value); });

    SetValueAndRegister(gold, storage, "P195_Gold", 0.0);
    EXPECT_EQ(gold.Value(), 5.0);
    EXPECT_TRUE(seen.empty()) << "loading must not notify";
    EXPECT_EQ(storage.writes, 0);

    gold.SetValue(5.0);
    EXPECT_EQ(storage.writes, 0) << "setting the current value writes nothing";
    // Going from 5 to 6 is the first real change, so it gives one write and one notification; the
    // load and the repeated 5 gave neither.
    gold.SetValue(6.0);
    EXPECT_EQ(storage.writes, 1);
    EXPECT_EQ(storage.values["P195_Gold"], 6.0);
    EXPECT_EQ(seen, std::vector<double>{6.0});
}

TEST(SetValueAndRegister, AbsentKeyLeavesTheDefaultAndWritesNothingUntilAChange) {
    FakeStorage<long> storage;
    // The property starts at 99 so that the result 0 can only come from the default passed to
    // SetValueAndRegister, not from the property's own initial value.
    BindableProperty<long> stamp(99);
    SetValueAndRegister(stamp, storage, "SaveLastLoginTime", 0);
    EXPECT_EQ(stamp.Value(), 0);
    EXPECT_TRUE(storage.values.empty());
    stamp.SetValue(637'000'000'000'000'000L);
    EXPECT_EQ(storage.values.at("SaveLastLoginTime"), 637'000'000'000'000'000L);
}

// The test below relies on the order: Ready is stored as 0 and Playing as 1.
enum class SpinState { Ready, Playing };

TEST(SetValueAndRegister, WorksWithStorageOfferingMemberTemplates) {
    FakeEnumStorage storage;
    storage.values["spin"] = 1;
    BindableProperty<SpinState> state;
    SetValueAndRegister(state, storage, "spin", SpinState::Ready);
    EXPECT_EQ(state.Value(), SpinState::Playing);
    state.SetValue(SpinState::Ready);
    EXPECT_EQ(storage.values.at("spin"), 0);
}

TEST(SetValueAndRegister, ReleasingTheBindingStopsTheWrites) {
    FakeStorage<int> storage;
    BindableProperty<int> count;
    UnRegisterHandle binding = SetValueAndRegister(count, storage, "count", 1);
    // The handle stands for the storage-writing handler, so after this the property still changes
    // but storage no longer follows.
    binding.UnRegister();
    count.SetValue(3);
    EXPECT_EQ(storage.writes, 0);
}

// A window-like owner: keeps handles and releases them when it closes.
class FakeWindow {
public:
    // Keeps a copy of the handle; releasing that copy in Close has to end the registration the
    // caller made.
    void AddUnRegister(const UnRegisterHandle& handle) { handles.push_back(handle); }
    void Close() {
        for (UnRegisterHandle& handle : handles)
            handle.UnRegister();
        handles.clear();
    }

private:
    std::vector<UnRegisterHandle> handles;
};

TEST(UnRegisterWhen, TiedHandleStaysRegisteredUntilItsOwnerEnds) {
    BindableProperty<int> gold;
    FakeWindow window;
    FakeWindow view;
    int windowCalls = 0;
    int viewCalls = 0;
    const UnRegisterHandle given = gold.Register([&](const int&) { ++windowCalls; });
    // The call returns the handle it was given, so it can wrap a Register call and still pass the
    // handle on.
    EXPECT_EQ(UnRegisterWhenCloseForm(given, window), given);
    UnRegisterWhenControlViewDestory(gold.Register([&](const int&) { ++viewCalls; }), view);
    gold.SetValue(1);
    window.Close();
    gold.SetValue(2);
    view.Close();
    gold.SetValue(3);
    // The window closes after the first change and the view after the second, so the handlers see
    // one and two changes; the third reaches neither.
    EXPECT_EQ(windowCalls, 1);
    EXPECT_EQ(viewCalls, 2);
}

class TaskLikeModule : public ChildModule {};
class TaskLikeChild : public ChildModule {};

TEST(UnRegisterWhen, RecycledModuleNoLongerWritesToStorage) {
    FakeStorage<int> storage;
    BindableProperty<int> progress;
    BindableProperty<int> childProgress;
    TaskLikeModule& module = ChildModulePool::Instance().GetChildPool<TaskLikeModule>();
    // Fetching the child through the module also attaches it, which is what lets the module's
    // recycling reach the child's binding.
    TaskLikeChild& child = GetChildModule<TaskLikeChild>(module);
    EXPECT_EQ(module.ChildCount(), 1u);
    UnRegisterWhenRecycle(SetValueAndRegister(progress, storage, "task", 0), module);
    UnRegisterWhenRecycle(SetValueAndRegister(childProgress, storage, "subtask", 0), child);
    progress.SetValue(1);
    module.RecycleSelf();
    progress.SetValue(2);
    childProgress.SetValue(2);
    // Both properties share one storage, so a single write proves that neither the module's nor
    // the child's binding survived RecycleSelf.
    EXPECT_EQ(storage.writes, 1);
    EXPECT_EQ(storage.values.at("task"), 1);
}

}  // namespace
}  // namespace ringmerge

namespace ringmerge {
namespace {

TEST(UnRegisterEx, ANodeBoundHandleLastsUntilTheNodeIsNextDisabled) {
    engine::Scene scene;
    engine::Node& counter = scene.CreateNode("goldCounter");
    BindableProperty<double> gold;
    int calls = 0;
    UnRegisterWhenGameObjectDisable(gold.Register([&](double) { ++calls; }), counter);
    gold.SetValue(1.0);
    counter.SetActive(false);
    gold.SetValue(2.0);
    // Enabling the node again does not bring the registration back, so the third change goes
    // uncounted.
    counter.SetActive(true);
    gold.SetValue(3.0);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace ringmerge
