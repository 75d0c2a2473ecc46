// Heap allocations made by the process so far, and the per-operation counter the benchmarks report.
#pragma once

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>

uint64_t AllocationCount();

// Measures the allocations of a benchmark's timed loop and reports them as `allocs_per_op`.
class AllocationScope {
public:
    explicit AllocationScope(benchmark::State& state) : state(state), start(AllocationCount()) {}
    ~AllocationScope() {
        state.counters["allocs_per_op"] =
            benchmark::Counter(static_cast<double>(AllocationCount() - start), benchmark::Counter::kAvgIterations);
    }
    AllocationScope(const AllocationScope&) = delete;
    AllocationScope& operator=(const AllocationScope&) = delete;

private:
    benchmark::State& state;
    uint64_t start;
};
