// Cost of the architecture's steady-state sends: pooled commands and queries, typed events and property sets, each
// after a warm-up send so that the pools and listener tables already exist.
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "game/core/AbstractQuery.h"
#include "game/core/Architecture.h"
#include "game/core/BindableProperty.h"
#include "game/core/ICommand.h"
#include "game/core/IModel.h"

namespace ringmerge {
namespace {

class CounterModel : public AbstractModel {
public:
    int presses = 0;
    BindableProperty<int> gold;

protected:
    void OnInit() override {}
};

// Registers the one model that the command, the query and the property benchmark look up.
class BenchArchitecture : public Architecture<BenchArchitecture> {
protected:
    void Init() override { RegisterModel(std::make_unique<CounterModel>()); }
};

// Does next to nothing, so the measured time is mostly that of the send itself.
class PressButtonCommand : public AbstractCommand {
protected:
    void OnExecute() override { ++GetModel<CounterModel>()->presses; }
};

class Query_Presses : public AbstractQuery<int> {
protected:
    int OnDo() override { return GetModel<CounterModel>()->presses; }
};

struct GoldChanged {
    double amount;
};

void BM_SendCommandFromPool(benchmark::State& state) {
    BenchArchitecture& arch = BenchArchitecture::Instance();
    arch.SendCommandFromPool<PressButtonCommand>();
    // Built after the warm-up send, so allocations that fill the pool stay out of the count; its
    // destructor reports the figure.
    AllocationScope scope(state);
    for (auto _ : state)
        arch.SendCommandFromPool<PressButtonCommand>();
    benchmark::DoNotOptimize(arch.GetModel<CounterModel>()->presses);
}
BENCHMARK(BM_SendCommandFromPool);

void BM_SendQueryFromPool(benchmark::State& state) {
    BenchArchitecture& arch = BenchArchitecture::Instance();
    arch.SendQueryFromPool<Query_Presses>();
    AllocationScope scope(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(arch.SendQueryFromPool<Query_Presses>());
}
BENCHMARK(BM_SendQueryFromPool);

// Times one event reaching two listeners, which together add 1 - 0.5 = 0.5 to the total per send.
void BM_SendEvent(benchmark::State& state) {
    BenchArchitecture& arch = BenchArchitecture::Instance();
    double total = 0;
    // The listeners hold references to the local total, while the architecture instance outlives
    // this function, so both must be unregistered before it returns.
    UnRegisterHandle first = arch.RegisterEvent<GoldChanged>([&](const GoldChanged& e) { total += e.amount; });
    UnRegisterHandle second = arch.RegisterEvent<GoldChanged>([&](const GoldChanged& e) { total -= e.amount / 2; });
    arch.SendEvent(GoldChanged{1});
    {
        // The inner block ends the count before the listeners are removed.
        AllocationScope scope(state);
        for (auto _ : state)
            arch.SendEvent(GoldChanged{1});
    }
    benchmark::DoNotOptimize(total);
    first.UnRegister();
    second.UnRegister();
}
BENCHMARK(BM_SendEvent);

void BM_BindablePropertySet(benchmark::State& state) {
    // The property belongs to the shared model and keeps its value from one call of this benchmark
    // to the next.
    BindableProperty<int>& gold = BenchArchitecture::Instance().GetModel<CounterModel>()->gold;
    int sum = 0;
    UnRegisterHandle first = gold.Register([&](const int& value) { sum += value; });
    UnRegisterHandle second = gold.Register([&](const int& value) { sum ^= value; });
    // Starts from the current value and goes up by one, so each set differs from the one before
    // and is a real change.
    int next = gold.Value();
    gold.SetValue(++next);
    {
        AllocationScope scope(state);
        for (auto _ : state)
            gold.SetValue(++next);
    }
    benchmark::DoNotOptimize(sum);
    // The library may call this function several times; listeners left behind would add up and
    // refer to a dead sum.
    first.UnRegister();
    second.UnRegister();
}
BENCHMARK(BM_BindablePropertySet);

}  // namespace
}  // namespace ringmerge
