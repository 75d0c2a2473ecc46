// Cost of the start-up load from a cold start: every table parsed and built from assets/, and every start-up pool
// filled with its copies, in a fresh scene with the parsed assets and the loaded tables dropped.
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "game/wiring/GameTypes.h"
#include "game/config/ConfigManager.h"
#include "game/wiring/StartupPools.h"

namespace ringmerge {
namespace {

void BM_LoadAllConfig(benchmark::State& state) {
    RegisterGameTypes();
    ConfigManager& config = ConfigManager::Instance();
    AllocationScope scope(state);
    for (auto _ : state) {
        auto scene = std::make_unique<engine::Scene>();
        engine::Resources::SetRoot({});
        config.Unload();
        config.LoadConfig();
        FillStartupPools();
        state.PauseTiming();  // the scene's teardown is not part of the load
        config.Unload();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadAllConfig)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ringmerge
