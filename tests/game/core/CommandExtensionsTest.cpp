/*
 * Exercises the ways a controller sends a command: as a ready instance, as a new object named by
 * type, or as the pooled object of that type, with or without a parameter. The commands append
 * their own address and a value to the shared runs vector, and the tests read it back to tell a
 * reused object from a new one. SetUp must install the registration callback before the
 * architecture is first used, because the architecture calls it once while it initialises. The
 * expected run counts also need an empty pool at the start of a test, which the reset in the base
 * fixture's TearDown provides.
 */
#include "game/core/CommandExtensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "TestArchitecture.h"
#include "game/core/AbstractDataCommand.h"
#include "game/core/AbstractParameterCommand.h"
#include "game/core/ICommand.h"
#include "game/core/IModel.h"

namespace ringmerge::test {
namespace {

// One record per execution: which object ran, with what.
struct Execution {
    // Used only as an address to compare and never dereferenced, since a temporary command is
    // already gone when the test reads the record.
    const void* object;
    int value;
    bool operator==(const Execution&) const = default;
};
std::vector<Execution> runs;

class CounterModel : public AbstractModel {
public:
    int count = 0;

protected:
    void OnInit() override {}
};

// Counts its own executions in a field that a fresh object starts at zero and a pooled one keeps.
class CountCommand : public AbstractCommand {
public:
    int executions = 0;

protected:
    void OnExecute() override {
        // Incremented before it is recorded, so the first run of an object logs 1 and the second
        // logs 2.
        ++executions;
        ++GetModel<CounterModel>()->count;
        runs.push_back({this, executions});
    }
};

class AddCommand : public AbstractParameterCommand<int> {
protected:
    void OnExecute(int amount) override {
        GetModel<CounterModel>()->count += amount;
        runs.push_back({this, amount});
    }
};

struct Amount : ICommandParameter {
    int value = 0;
    // Explicit, so a plain int does not turn into a parameter object unnoticed; inside the
    // initialiser the second value is the argument, not the member.
    explicit Amount(int value = 0) : value(value) {}
};
struct OtherParameter : ICommandParameter {};

// Can be sent an Amount or a plain ICommandParameter reference; in the second case the real type
// is checked at run time.
class AmountDataCommand : public AbstractDataCommand<Amount> {
protected:
    void OnExecute() override { runs.push_back({this, Data.value}); }
};

class IntDataCommand : public AbstractDataCommand<int> {
protected:
    void OnExecute() override { runs.push_back({this, Data}); }
};

// Counts down by sending itself from the pool again: the nested send reuses the running object.
class CountdownCommand : public AbstractParameterCommand<int> {
protected:
    void OnExecute(int remaining) override {
        runs.push_back({this, remaining});
        // Zero ends the recursion, so a start value of 2 gives three nested runs.
        if (remaining > 0) SendParameterCommand<CountdownCommand>(remaining - 1, true);
        // The argument is passed by value, so each level still has its own number here although
        // all levels share one object.
        runs.push_back({this, -remaining});
    }
};

class Sender : public TestController {};

class CommandSends : public ArchitectureFixture {
protected:
    void SetUp() override {
        runs.clear();
        TestArchitecture::registrations = [](TestArchitecture& arch) {
            arch.RegisterModel(std::make_unique<CounterModel>());
        };
    }
    int Count() { return Arch().GetModel<CounterModel>()->count; }
    Sender sender;
};

TEST_F(CommandSends, InstanceIsGivenTheArchitectureAndRunsBeforeTheSendReturns) {
    CountCommand command;
    sender.SendCommand(command);
    // The command is a local of the test, so it can still be asked for its architecture after the
    // send.
    EXPECT_EQ(command.GetArchitecture(), &Arch());
    EXPECT_EQ(Count(), 1);
    sender.SendCommand(CountCommand());
    EXPECT_EQ(Count(), 2);
}

TEST_F(CommandSends, PooledSendsReuseOneObjectThatIsNeverReset) {
    sender.SendCommandFromPool<CountCommand>();
    sender.SendCommandFromPool<CountCommand>();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].object, runs[1].object);
    EXPECT_EQ(runs[1].value, 2) << "the pooled object keeps its fields between sends";
}

TEST_F(CommandSends, FreshSendsUseANewObjectAndLeaveThePoolAlone) {
    sender.SendCommandFromPool<CountCommand>();
    sender.SendCommand<CountCommand>();
    sender.SendCommandFromPool<CountCommand>();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].value, 1) << "a fresh command starts from its constructor";
    EXPECT_EQ(runs[0].object, runs[2].object);
    EXPECT_EQ(runs[2].value, 2);
    // Two pooled runs and one fresh run all raise the same model, whichever object ran.
    EXPECT_EQ(Count(), 3);
}

// Every send that takes a fromPool flag, for the three command shapes.
struct FlaggedSend {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing; it gives the
    // different command shapes one signature.
    void (*send)(Sender&, int value, bool fromPool);
};
// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of raw bytes.
void PrintTo(const FlaggedSend& send, std::ostream* out) {
    *out << send.name;
}

class FlaggedSends : public CommandSends, public ::testing::WithParamInterface<FlaggedSend> {};

TEST_P(FlaggedSends, FromPoolReusesOneObjectAndFreshOnesNeverReachThePool) {
    const auto send = GetParam().send;
    send(sender, 1, false);
    send(sender, 2, true);
    send(sender, 3, false);
    send(sender, 4, true);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].value, 1);
    EXPECT_EQ(runs[1].value, 2);
    EXPECT_EQ(runs[2].value, 3);
    EXPECT_EQ(runs[3].value, 4);
    EXPECT_EQ(runs[1].object, runs[3].object);
    // The pooled object stays alive between sends 2 and 4, so the fresh one of send 3 cannot share
    // its address. The two fresh objects are not compared, as the second may get the storage of
    // the first.
    EXPECT_NE(runs[2].object, runs[1].object);
}

INSTANTIATE_TEST_SUITE_P(
    CommandShapes, FlaggedSends,
    ::testing::Values(FlaggedSend{"Parameter",
                                  [](Sender& s, int value, bool fromPool) {
                                      s.SendParameterCommand<AddCommand>(value, fromPool);
                                  }},
                      FlaggedSend{"Data", [](Sender& s, int value,
                                             bool fromPool) { s.SendCommand<IntDataCommand>(value, fromPool); }},
                      FlaggedSend{"ParameterObject",
                                  [](Sender& s, int value, bool fromPool) {
                                      const Amount amount(value);
                                      // Passing the base type hides Amount from the compiler, so
                                      // the send has to recover it at run time.
                                      const ICommandParameter& parameter = amount;
                                      s.SendCommand<AmountDataCommand>(parameter, fromPool);
                                  }}),
    [](const ::testing::TestParamInfo<FlaggedSend>& info) { return std::string(info.param.name); });

TEST_F(CommandSends, DataCommandTakesItsOwnTypeDirectlyAndRejectsAnotherParameterObject) {
    sender.SendCommand<AmountDataCommand>(Amount(7), true);
    EXPECT_EQ(runs.back().value, 7);
    // The cast fails before OnExecute, so runs still holds just the entry for 7.
    EXPECT_THROW(sender.SendCommand<AmountDataCommand>(OtherParameter(), true), std::bad_cast);
    EXPECT_EQ(runs.size(), 1u) << "a rejected parameter runs nothing";
}

TEST_F(CommandSends, NestedPooledSendOfTheRunningTypeReusesItAndFinishesFirst) {
    sender.SendParameterCommand<CountdownCommand>(2, true);
    ASSERT_EQ(runs.size(), 6u);
    std::vector<int> values;
    for (const Execution& run : runs) {
        values.push_back(run.value);
        EXPECT_EQ(run.object, runs[0].object);
    }
    // The values 2, 1, 0 are recorded on the way down; then the innermost run finishes first and
    // the negated values follow as 0, -1, -2.
    EXPECT_EQ(values, (std::vector<int>{2, 1, 0, 0, -1, -2}));
}

}  // namespace
}  // namespace ringmerge::test
