// The whole game at its heaviest (see MaxLoadGame.h) and on seeded players' boards (see SeededSaveGame.h), as the
// headless run plays it: one 60-fps frame of the session per iteration; and one long process on the late board.
#include <benchmark/benchmark.h>

#include <chrono>

#include "AllocationCounter.h"
#include "MaxLoadGame.h"
#include "SeededSaveGame.h"
#include "game/config/ConfigManager.h"
#include "game/world/PoolTables.h"
#include "game/world/CollectBuildView.h"
#include "game/world/LoadComponent.h"
#include "game/world/MaterialView.h"
#include "game/world/MoveItemView.h"
#include "game/world/ProduceView.h"
#include "game/world/WorldView.h"
#include "tests/support/TempPrefs.h"

namespace ringmerge {
namespace {

// Steps `game` one frame per iteration, counting the allocations, and reports the board it stepped.
WorldView& StepFrames(benchmark::State& state, GameSession& game) {
    WorldView& world = *game.Scene().FindComponent<LoadComponent>()->World();
    {
        AllocationScope scope(state);
        for (auto _ : state)
            game.Run(1);
    }
    state.counters["units"] = static_cast<double>(world.MoveItemCount());
    state.counters["producers"] = static_cast<double>(world.ProduceCount());
    return world;
}

void BM_WorldStepMaxLoad(benchmark::State& state) {
    testsupport::TempPrefs prefs;
    WorldView& world = StepFrames(state, StartMaxLoadGame());
    int standing = 0;
    for (size_t i = 0; i < world.ProduceCount(); ++i)
        standing += world.ProduceAt(i).component ? 1 : 0;
    state.counters["standing"] = standing;
    size_t bullets = 0;
    for (const auto& [key, pool] : ConfigManager::Instance().GetConfig<BulletConfig>()->poolDict)
        bullets += pool->GetList.size();
    state.counters["bullets"] = static_cast<double>(bullets);
    state.counters["pile"] = static_cast<double>(world.CollectBuildView->CollectMaterialViewList().size());
    state.counters["real_time_x"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
    EndMaxLoadGame();
}
BENCHMARK(BM_WorldStepMaxLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ringmerge

namespace ringmerge {
namespace {

// One idle frame on a seeded player's board (see SeededSaveGame.h): the late game beside the early one.
void BM_WorldStepSeededSave(benchmark::State& state, SeededSave save) {
    testsupport::TempPrefs prefs;
    const WorldView& world = StepFrames(state, StartSeededSaveGame(save));
    state.counters["materials"] = static_cast<double>(world.MaterialCount());
    EndSeededSaveGame();
}
BENCHMARK_CAPTURE(BM_WorldStepSeededSave, five_minutes, SeededSave::FiveMinutes)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WorldStepSeededSave, eight_hours, SeededSave::EightHours)->Unit(benchmark::kMicrosecond);

// One process stepping the 8-hour board for 1.08 million frames (5 hours of game): the mean frame of the first and
// of the last 36,000 (10 minutes each), and their ratio, which stays near 1 when nothing builds up over a long run.
void BM_WorldStepLongProcess(benchmark::State& state) {
    constexpr long long Window = 36'000;
    constexpr long long Frames = 1'080'000;
    testsupport::TempPrefs prefs;
    GameSession& game = StartSeededSaveGame(SeededSave::EightHours);
    const auto perFrame = [&game] {
        const auto start = std::chrono::steady_clock::now();
        game.Run(Window);
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / Window;
    };
    double first = 0.0;
    double last = 0.0;
    for (auto _ : state) {
        first = perFrame();
        game.Run(Frames - 2 * Window);
        last = perFrame();
    }
    state.counters["first_us"] = first;
    state.counters["last_us"] = last;
    state.counters["growth"] = last / first;
    EndSeededSaveGame();
}
BENCHMARK(BM_WorldStepLongProcess)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace ringmerge
