// Cost of the short form rebuilt at every display refresh: a text that fits the string's own buffer, and the longest
// kind of text, which needs the one allocation of the result.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "game/economy/BigNumber.h"

namespace ringmerge {
namespace {

void BM_BigNumberToValue(benchmark::State& state) {
    constexpr double amounts[] = {12345.0, 987654321.0, -1.23456789012345e20};
    const BigNumber number(amounts[state.range(0)]);
    state.SetLabel(number.ToString());
    AllocationScope scope(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(number.ToValue(0, 0.0));
}
BENCHMARK(BM_BigNumberToValue)->DenseRange(0, 2);

}  // namespace
}  // namespace ringmerge
