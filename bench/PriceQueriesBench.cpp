// The main window's refresh reads: the four prices and the stat queries through the pooled query send, on a started
// game with a temporary store.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/scene/Scene.h"
#include "game/config/ConfigManager.h"
#include "game/core/App.h"
#include "game/world/BoardQueries.h"
#include "tests/support/TempPrefs.h"

namespace ringmerge {
namespace {

double ReadAll(App& app) {
    double sum = app.SendQueryFromPool<Query_GeneraItemCost>() + app.SendQueryFromPool<Query_CompoundCost>() +
                 app.SendQueryFromPool<Query_IncomeCost>() + app.SendQueryFromPool<Query_AddCapacityCost>();
    sum += app.SendQueryFromPool<Query_IncomeRatio>() + app.SendQueryFromPool<Query_GoldRatio>() +
           app.SendQueryFromPool<Query_AttackInterval>() + app.SendQueryFromPool<Query_MoveSpeed>() +
           app.SendQueryFromPool<Query_CapacityMaxValue>() + app.SendQueryFromPool<Query_ProduceHpValue>() +
           app.SendQueryFromPool<Query_ExpandNeedCount>(3) + app.SendQueryFromPool<Query_ItemAttackValue>(4);
    return sum;
}

void BM_PriceQueries(benchmark::State& state) {
    testsupport::TempPrefs prefs;
    engine::Scene scene;
    ConfigManager::Instance().LoadConfig();
    App::Reset();
    App& app = App::Instance();
    ReadAll(app);
    {
        AllocationScope scope(state);
        for (auto _ : state)
            benchmark::DoNotOptimize(ReadAll(app));
    }
    App::Reset();
}
BENCHMARK(BM_PriceQueries);

}  // namespace
}  // namespace ringmerge
