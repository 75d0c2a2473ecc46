// The whole game at its heaviest, as the headless run plays it: the start-up chain to the battle with every battle
// window shown, 27 units at capacity level 9 firing at every producer ring of expansion level 0, bullets in flight, a
// full pile of 600 carried materials, the store committed by the frame hook; one 60-fps frame of the session per
// iteration, after three minutes of play that bring every pool and contact list to its busiest.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "game/autoplay/GameSession.h"
#include "game/config/ConfigManager.h"
#include "game/config/PoolTables.h"
#include "game/core/App.h"
#include "game/core/GameManager.h"
#include "game/world/CollectBuildView.h"
#include "game/world/CompoundModule.h"
#include "game/world/LoadComponent.h"
#include "game/world/MaterialView.h"
#include "game/world/MoveItemView.h"
#include "game/world/ProduceView.h"
#include "game/world/WorldView.h"
#include "tests/support/TempPrefs.h"

namespace ringmerge {
namespace {

// A save whose board is full: capacity level 9 and three units of every level, six of level 1.
void WriteFullBoard() {
    ConfigManager::Instance().LoadConfig();
    App::Reset();
    CompoundModule& board = *App::Instance().GetModel<CompoundModule>();
    board.CurrentCapacityData.SetValue(9);
    for (int level = 1; level <= CompoundModule::ItemMaxLevel; ++level)
        board.Item(level).SetValue(3);
    board.Item(1).SetValue(6);
    App::Reset();
    ConfigManager::Instance().dict.clear();
}

void BM_WorldStepMaxLoad(benchmark::State& state) {
    testsupport::TempPrefs prefs;
    WriteFullBoard();
    SessionOptions options;
    options.seed = 1;
    GameSession game(options);
    while (GameManager::Instance().State() != GameState::Battle)
        game.Run(1);
    WorldView& world = *game.Scene().FindComponent<LoadComponent>()->World();
    while (world.MaterialCount() < WorldView::MaxMaterialCount)
        world.GeneratMaterial(1 + static_cast<int>(world.MaterialCount() % 6), {12, 0, 0}, 4.0);
    for (size_t i = 0; i < world.MaterialCount(); ++i)
        world.CollectBuildView->CollectMaterial(world.MaterialAt(i));
    // Units bought over time fire out of step with one another: bullets are in flight in every frame.
    for (size_t i = 0; i < world.MoveItemCount(); ++i)
        world.MoveItemAt(i).currentFireTime = static_cast<float>(i) / static_cast<float>(world.MoveItemCount());
    game.Run(3 * 60 * 60);

    {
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
    state.counters["real_time_x"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WorldStepMaxLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ringmerge
