// The flying-reward step on a started game: frames of the spawn timer (a draw falls due every 60 s of frames and the
// reward is ended at once), and the draw and offer alone.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/scene/Scene.h"
#include "game/config/ConfigManager.h"
#include "game/core/App.h"
#include "game/features/flygold/FlyGoldCommands.h"
#include "game/features/flygold/FlyGoldData.h"
#include "game/features/flygold/FlyGoldSystem.h"
#include "tests/support/TempPrefs.h"

namespace ringmerge {
namespace {

// Runs `step` on a started game after one warm-up call, counting the allocations of the timed loop.
template <typename Step>
void RunOnStartedGame(benchmark::State& state, Step step) {
    testsupport::TempPrefs prefs;
    engine::Scene scene;
    ConfigManager::Instance().LoadConfig();
    App::Reset();
    App& app = App::Instance();
    scene.Tick(1.0f / 60.0f);
    FlyGold::FlyGoldSystem& system = *app.GetSystem<FlyGold::FlyGoldSystem>();
    system.RandomShowFlyReward();
    app.SendCommandFromPool<FlyGold::FlyGoldFinishCommand>();
    {
        AllocationScope scope(state);
        for (auto _ : state)
            step(app, system);
    }
    App::Reset();
}

void BM_FlyGoldFrame(benchmark::State& state) {
    RunOnStartedGame(state, [](App& app, FlyGold::FlyGoldSystem& system) {
        system.OnUpdate();
        if (app.GetModel<FlyGold::FlyGoldData>()->CurrentType.Value() != FlyRewardType::None)
            app.SendCommandFromPool<FlyGold::FlyGoldFinishCommand>();
    });
}
BENCHMARK(BM_FlyGoldFrame);

void BM_FlyGoldDrawAndOffer(benchmark::State& state) {
    RunOnStartedGame(state, [](App& app, FlyGold::FlyGoldSystem& system) {
        system.RandomShowFlyReward();
        app.SendCommandFromPool<FlyGold::FlyGoldFinishCommand>();
    });
}
BENCHMARK(BM_FlyGoldDrawAndOffer);

}  // namespace
}  // namespace ringmerge
