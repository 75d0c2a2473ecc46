/*
 * Checks the order in which a listener list calls its listeners and how it copes when they add,
 * remove, dispatch again or throw in the middle of a dispatch. Recorder writes one entry per call,
 * so the expected vectors show both who ran and when. Removal goes through the handle returned by
 * Add, which may be copied, used twice or outlive the list.
 */
#include "game/core/ListenerList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace ringmerge {
namespace {

// A list of int listeners whose calls are recorded as "name:value".
struct Recorder {
    ListenerList<int> list;
    std::vector<std::string> calls;

    // The call is recorded before extra runs, so a listener that removes itself or throws still
    // leaves its entry. The lambda captures this, so the Recorder must stay in place while its
    // list is in use.
    UnRegisterHandle Add(const std::string& name, std::function<void(int)> extra = nullptr) {
        return list.Add([this, name, extra](int value) {
            calls.push_back(name + ":" + std::to_string(value));
            if (extra) extra(value);
        });
    }
};

TEST(ListenerList, CallsListenersInRegistrationOrder) {
    Recorder r;
    r.Add("a");
    r.Add("b");
    r.Add("c");
    r.list.Invoke(1);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"a:1", "b:1", "c:1"}));
}

TEST(ListenerList, UnRegisterRemovesOnlyThatListenerAndIsHarmlessTwice) {
    Recorder r;
    r.Add("a");
    UnRegisterHandle b = r.Add("b");
    // Both handles refer to the same registration, so three calls in all take away one listener
    // and leave "a" alone.
    UnRegisterHandle copy = b;
    b.UnRegister();
    b.UnRegister();
    copy.UnRegister();
    r.list.Invoke(1);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"a:1"}));
    EXPECT_EQ(r.list.Count(), 1u);
}

TEST(ListenerList, ListenerRemovingItselfDuringDispatchLetsTheOthersRun) {
    Recorder r;
    // Declared ahead of Add because the lambda captures it by reference; it is assigned before the
    // first Invoke reads it.
    UnRegisterHandle self;
    r.Add("a");
    self = r.Add("self", [&](int) { self.UnRegister(); });
    r.Add("c");
    r.list.Invoke(1);
    r.list.Invoke(2);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"a:1", "self:1", "c:1", "a:2", "c:2"}));
}

TEST(ListenerList, ListenerRemovedByAnEarlierOneIsNotCalledInThatDispatch) {
    Recorder r;
    UnRegisterHandle later;
    UnRegisterHandle earlier;
    earlier = r.Add("first", [&](int) {
        later.UnRegister();
        earlier.UnRegister();
    });
    later = r.Add("later");
    r.Add("last");
    r.list.Invoke(1);
    r.list.Invoke(2);
    // In the first dispatch "first" removes "later" and itself, which leaves "last" as the only
    // one for the second.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"first:1", "last:1", "last:2"}));
    EXPECT_EQ(r.list.Count(), 1u);
}

TEST(ListenerList, ListenerAddedDuringDispatchRunsFromTheNextDispatch) {
    Recorder r;
    bool added = false;
    UnRegisterHandle addedHandle;
    r.Add("adder", [&](int) {
        // Without this guard the second dispatch would register yet another "new".
        if (added) return;
        added = true;
        addedHandle = r.Add("new");
    });
    r.list.Invoke(1);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"adder:1"}));
    r.list.Invoke(2);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"adder:1", "adder:2", "new:2"}));

    // A listener added and removed within one dispatch never runs.
    r.calls.clear();
    r.Add("transient-maker", [&](int value) {
        if (value == 3) r.Add("transient").UnRegister();
    });
    r.list.Invoke(3);
    r.list.Invoke(4);
    EXPECT_EQ(std::count(r.calls.begin(), r.calls.end(), "transient:4"), 0);
}

// A small listener is stored inside the list itself; adding others must not move the one that is running.
TEST(ListenerList, ListenerThatAddsOthersKeepsItsOwnState) {
    ListenerList<int> list;
    int runs = 0;
    list.Add([&list, &runs](int) {
        for (int i = 0; i < 8; ++i)
            list.Add([](int) {});
        // Uses a captured reference after the eight additions, which is where a listener moved
        // during its own call would go wrong.
        ++runs;
    });
    list.Invoke(1);
    EXPECT_EQ(runs, 1);
    // The running listener plus the eight it added make 9.
    EXPECT_EQ(list.Count(), 9u);
}

TEST(ListenerList, NestedDispatchOfTheSameListRunsToCompletionInsideTheOuterOne) {
    Recorder r;
    UnRegisterHandle b;
    r.Add("a", [&](int value) {
        // Only value 1 starts the inner dispatch, which keeps the recursion to one level.
        if (value == 1) r.list.Invoke(2);
    });
    b = r.Add("b", [&](int value) {
        if (value == 2) b.UnRegister();
    });
    r.Add("c");
    r.list.Invoke(1);
    // The inner dispatch removes b, so the outer one skips it.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"a:1", "a:2", "b:2", "c:2", "c:1"}));
    EXPECT_EQ(r.list.Count(), 2u);
}

TEST(ListenerList, ThrowingListenerLeavesTheListUsable) {
    Recorder r;
    UnRegisterHandle a = r.Add("a", [&](int value) {
        if (value == 1) throw std::runtime_error("listener failed");
    });
    EXPECT_THROW(r.list.Invoke(1), std::runtime_error);
    // Not stuck "in dispatch": removal is immediate and a new listener runs on the next call.
    a.UnRegister();
    r.Add("b");
    r.list.Invoke(2);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"a:1", "b:2"}));
}

TEST(ListenerList, HandleOutlivingItsListIsSafe) {
    UnRegisterHandle handle;
    {
        ListenerList<int> list;
        handle = list.Add([](int) {});
    }
    // The list is already gone here, so the handle has to notice that instead of reaching into it.
    handle.UnRegister();
    handle.UnRegister();
}

TEST(ListenerList, EmptyListIsANoOp) {
    ListenerList<int> list;
    list.Invoke(1);
    EXPECT_EQ(list.Count(), 0u);
    // A handle that was never given a registration must also accept UnRegister.
    UnRegisterHandle unused;
    unused.UnRegister();
}

}  // namespace
}  // namespace ringmerge
