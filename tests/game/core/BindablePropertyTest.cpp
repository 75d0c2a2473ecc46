/*
 * Checks a value holder that tells its listeners about changes. SetValue compares the new value
 * with the stored one, stores it if it differs and then calls the listeners in the order they
 * registered; SetValueWithoutEvent stores without calling. Registering returns a handle, which may
 * be used during a notification or after the property is gone.
 */
#include "game/core/BindableProperty.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace ringmerge {
namespace {

// Sets `from`, registers a recorder, then sets `to`; returns the values the listener saw.
template <typename T>
std::vector<T> ListenerCallsForSet(T from, T to) {
    BindableProperty<T> property(from);
    std::vector<T> seen;
    property.Register([&](const T& value) { seen.push_back(value); });
    property.SetValue(to);
    return seen;
}

// Change is decided by equality in the value's own type, with NaN as the exception: it never
// equals itself, yet setting NaN over NaN must not notify.
TEST(BindableProperty, NotifiesOnlyOnARealChange) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(ListenerCallsForSet(5.0, 5.0).empty());
    EXPECT_EQ(ListenerCallsForSet(5.0, 6.0), std::vector<double>{6.0});
    EXPECT_TRUE(ListenerCallsForSet(nan, nan).empty());
    // Only the number of calls is compared, because a list holding NaN would not equal another one
    // holding NaN.
    EXPECT_EQ(ListenerCallsForSet(1.0, nan).size(), 1u);
    EXPECT_TRUE(ListenerCallsForSet(0.0, -0.0).empty());
    // The two floats are direct neighbours, so this fails if a tolerance is used in the
    // comparison.
    EXPECT_EQ(ListenerCallsForSet(1.0f, std::nextafter(1.0f, 2.0f)).size(), 1u);
    EXPECT_TRUE(ListenerCallsForSet(7, 7).empty());
    EXPECT_EQ(ListenerCallsForSet(7, 8), std::vector<int>{8});
    EXPECT_TRUE(ListenerCallsForSet(true, true).empty());
    // Both numbers round to the same double, so a comparison that converts to floating point would
    // miss this change.
    EXPECT_EQ(ListenerCallsForSet(9'000'000'000'000'000'000L, 9'000'000'000'000'000'001L).size(), 1u);
    EXPECT_TRUE(ListenerCallsForSet<std::string>("Gold", "Gold").empty());
    EXPECT_EQ(ListenerCallsForSet<std::string>("Gold", "gold"), std::vector<std::string>{"gold"});
}

enum class Phase { Idle, Playing };

TEST(BindableProperty, EnumerationsCompareByValue) {
    EXPECT_TRUE(ListenerCallsForSet(Phase::Playing, Phase::Playing).empty());
    EXPECT_EQ(ListenerCallsForSet(Phase::Idle, Phase::Playing), std::vector<Phase>{Phase::Playing});
}

TEST(BindableProperty, StoresBeforeNotifyingEveryListenerInOrder) {
    BindableProperty<int> property(1);
    std::vector<std::string> calls;
    // Writes the value passed in and then the value read from the property. "a22" shows that 2 was
    // stored before the call; notifying first would give "a21".
    property.Register(
        [&](const int& value) { calls.push_back("a" + std::to_string(value) + std::to_string(property.Value())); });
    property.Register([&](const int& value) { calls.push_back("b" + std::to_string(value)); });
    EXPECT_TRUE(calls.empty()) << "registration must not call the listener";
    property.SetValue(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a22", "b2"}));
}

TEST(BindableProperty, SetValueWithoutEventStoresSilentlyAndBecomesTheNewBaseline) {
    BindableProperty<int> property(1);
    int calls = 0;
    property.Register([&](const int&) { ++calls; });
    property.SetValueWithoutEvent(5);
    EXPECT_EQ(property.Value(), 5);
    // The silently stored 5 is what counts for the comparison, so setting 5 again is no change.
    property.SetValue(5);
    EXPECT_EQ(calls, 0);
    // Back to the initial value, but the stored one is 5, so this is a change and notifies.
    property.SetValue(1);
    EXPECT_EQ(calls, 1);
}

TEST(BindableProperty, UnRegisteredListenerStopsAndHandleSurvivesTheProperty) {
    UnRegisterHandle handle;
    int calls = 0;
    {
        BindableProperty<int> property;
        handle = property.Register([&](const int&) { ++calls; });
        property.SetValue(1);
        handle.UnRegister();
        property.SetValue(2);
        // Registered anew so that the handle still refers to a live registration when the property
        // is destroyed at the end of the block.
        handle = property.Register([&](const int&) { ++calls; });
    }
    // One call from the first SetValue. The second came after unregistering, and the new
    // registration saw no change.
    EXPECT_EQ(calls, 1);
    // The property no longer exists here, and the call has to pass without effect.
    handle.UnRegister();
}

// The first listener removes itself during the call. The listener after it must still get the same
// notification: value 1 gives 1 and -1, value 2 gives only -2.
TEST(BindableProperty, ListenerMayUnRegisterItselfWhileBeingNotified) {
    BindableProperty<int> property;
    std::vector<int> seen;
    // Declared ahead of the registration so that the listener can capture its own handle by
    // reference.
    UnRegisterHandle once;
    once = property.Register([&](const int& value) {
        seen.push_back(value);
        once.UnRegister();
    });
    property.Register([&](const int& value) { seen.push_back(-value); });
    property.SetValue(1);
    property.SetValue(2);
    EXPECT_EQ(seen, (std::vector<int>{1, -1, -2}));
}

}  // namespace
}  // namespace ringmerge
