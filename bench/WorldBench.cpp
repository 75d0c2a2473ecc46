// The whole game at its heaviest (see MaxLoadGame.h), as the headless run plays it: one 60-fps frame of the session
// per iteration.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "MaxLoadGame.h"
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

// Builds the loaded game once, outside the timing, and lets it play on from iteration to
// iteration, so a later frame starts from the state the earlier ones left. The counters are read
// after the loop and describe the world as the last frame left it.
void BM_WorldStepMaxLoad(benchmark::State& state) {
    testsupport::TempPrefs prefs;
    GameSession& game = StartMaxLoadGame();
    WorldView& world = *game.Scene().FindComponent<LoadComponent>()->World();

    {
        // The block ends the allocation scope before the counters below are gathered.
        AllocationScope scope(state);
        for (auto _ : state)
            game.Run(1);
    }
    state.counters["units"] = static_cast<double>(world.MoveItemCount());
    state.counters["producers"] = static_cast<double>(world.ProduceCount());
    int standing = 0;
    for (size_t i = 0; i < world.ProduceCount(); ++i)
        standing += world.ProduceAt(i).component ? 1 : 0;
    state.counters["standing"] = standing;
    size_t bullets = 0;
    for (const auto& [key, pool] : ConfigManager::Instance().GetConfig<BulletConfig>()->poolDict)
        bullets += pool->GetList.size();
    state.counters["bullets"] = static_cast<double>(bullets);
    state.counters["pile"] = static_cast<double>(world.CollectBuildView->CollectMaterialViewList().size());
    // Each iteration plays a sixtieth of a second, and kIsRate divides the sum by the measured
    // time: 600 iterations are 10 game seconds, which in 2 measured seconds gives 5.
    state.counters["real_time_x"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
    EndMaxLoadGame();
}
BENCHMARK(BM_WorldStepMaxLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ringmerge
