/*
 * Checks how typed events travel from a sender through the architecture to the registered
 * listeners. Controllers and systems register callbacks and receive handles that end the
 * registration; sending runs the matching callbacks at once, in the caller's own flow. The
 * callbacks write to one shared list, so its content shows both who was called and in what order.
 * `TestArchitecture::registrations` has to be set before the first access, because that access is
 * what initialises the architecture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestArchitecture.h"
#include "game/core/IArchitecture.h"
#include "game/core/ICommand.h"
#include "game/core/ISystem.h"

namespace ringmerge::test {
namespace {

struct GoldChanged {
    double amount = 0;
};
// Adds nothing to its base; it exists to show that delivery goes by the exact type and not by
// inheritance.
struct BigGoldChanged : GoldChanged {};
struct Tick {};

// Shared by the tests of this file, hence cleared in SetUp.
std::vector<std::string> calls;

// Sends an event from inside a command, so its listeners run inside the command's execution.
class SpendCommand : public AbstractCommand {
protected:
    void OnExecute() override {
        calls.push_back("spend:begin");
        SendEvent(GoldChanged{-5});
        calls.push_back("spend:end");
    }
};

// Registers at initialisation, so it is already listening when the first command is executed.
class ListeningSystem : public AbstractSystem {
protected:
    void OnInit() override {
        RegisterEvent<GoldChanged>(
            [](const GoldChanged& e) { calls.push_back("system:" + std::to_string(int(e.amount))); });
    }
};

class Listener : public TestController {};

class ArchitectureEvents : public ArchitectureFixture {
protected:
    void SetUp() override { calls.clear(); }
    Listener listener;
};

TEST_F(ArchitectureEvents, ListenersOfExactlyTheSentTypeRunInRegistrationOrder) {
    listener.RegisterEvent<GoldChanged>(
        [](const GoldChanged& e) { calls.push_back("a:" + std::to_string(int(e.amount))); });
    listener.RegisterEvent<BigGoldChanged>([](const BigGoldChanged&) { calls.push_back("big"); });
    listener.RegisterEvent<GoldChanged>([](const GoldChanged&) { calls.push_back("b"); });
    Arch().SendEvent(GoldChanged{3});
    EXPECT_EQ(calls, (std::vector<std::string>{"a:3", "b"}));
    calls.clear();
    // Sent without an argument, the event is default-constructed.
    Arch().SendEvent<BigGoldChanged>();
    EXPECT_EQ(calls, std::vector<std::string>{"big"}) << "no delivery to listeners of a base type";
}

// Covers a type nobody has registered for and one whose sole listener has left again. Both sends
// must pass silently.
TEST_F(ArchitectureEvents, EventWithoutListenersIsANoOp) {
    Arch().SendEvent<Tick>();
    UnRegisterHandle handle = listener.RegisterEvent<Tick>([](const Tick&) { calls.push_back("tick"); });
    handle.UnRegister();
    Arch().SendEvent<Tick>();
    EXPECT_TRUE(calls.empty());
}

// Dispatch is synchronous: the system's entry lands between the begin and end entries of the
// command instead of after them.
TEST_F(ArchitectureEvents, EventsSentFromACommandRunBeforeItContinues) {
    TestArchitecture::registrations = [](TestArchitecture& arch) {
        arch.RegisterSystem(std::make_unique<ListeningSystem>());
    };
    listener.SendCommandFromPool<SpendCommand>();
    EXPECT_EQ(calls, (std::vector<std::string>{"spend:begin", "system:-5", "spend:end"}));
}

TEST_F(ArchitectureEvents, ListenerMayUnRegisterAnotherOneDuringDispatch) {
    // Declared first and captured by reference, because the first listener needs a handle that
    // does not exist until the second one is registered.
    UnRegisterHandle second;
    listener.RegisterEvent<Tick>([&](const Tick&) {
        calls.push_back("first");
        second.UnRegister();
    });
    second = listener.RegisterEvent<Tick>([](const Tick&) { calls.push_back("second"); });
    // The second listener is dropped during this very dispatch, before its turn, so it is not
    // called even once. The other send shows that it stays gone.
    Arch().SendEvent<Tick>();
    Arch().SendEvent<Tick>();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));
}

// The handle outlives the architecture it came from. Unregistering then does nothing, and the old
// listener is not carried over to the new instance.
TEST_F(ArchitectureEvents, HandleStaysSafeAfterItsArchitectureIsGone) {
    UnRegisterHandle handle = listener.RegisterEvent<Tick>([](const Tick&) { calls.push_back("old"); });
    TestArchitecture::Reset();
    handle.UnRegister();
    Arch().SendEvent<Tick>();
    EXPECT_TRUE(calls.empty()) << "a fresh architecture starts without listeners";
}

}  // namespace
}  // namespace ringmerge::test
