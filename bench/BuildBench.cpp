// A frame of the world while the convoy stands at the build station unloading: one batch leaves the pile for the
// site, earlier batches land and go back to their pool, and their payments credit gold and show floating texts.
// The last site with its need met keeps one material per batch flowing without an expansion, so every timed frame
// does the same work.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "game/wiring/GameTypes.h"
#include "game/config/ConfigManager.h"
#include "game/wiring/StartupPools.h"
#include "game/core/App.h"
#include "game/world/CollectBuildView.h"
#include "game/world/CompoundModule.h"
#include "game/world/LoadComponent.h"
#include "game/world/MaterialView.h"
#include "game/world/WorldView.h"
#include "tests/support/TempPrefs.h"

namespace ringmerge {
namespace {

constexpr int kPile = 600;
constexpr int kWarmUpFrames = 100;
constexpr int kTimedFrames = 400;
// A little over the unload interval, so that every frame runs one batch.
constexpr float kFrame = 0.021f;

// With `dropping`, a producer's material also falls onto the ground every frame, while landed ones leave it.
void UnloadFrames(benchmark::State& state, bool dropping) {
    testsupport::TempPrefs prefs;
    engine::Scene scene;
    ConfigManager::Instance().LoadConfig();
    RegisterGameTypes();
    App::Reset();
    App& app = App::Instance();
    engine::PhysicsWorld::Attach(scene);
    FillStartupPools();
    CompoundModule& board = *app.GetModel<CompoundModule>();
    board.CurrentCapacityData.SetValue(9);
    board.ExpandLevelData.SetValue(9);
    board.CurrentBuildCountData.SetValue(6000);
    engine::Node* root = engine::Instantiate("Scenes/Main");
    LoadComponent& load = *root->GetComponent<LoadComponent>();
    load.LoadData();
    WorldView& world = *load.World();
    for (int i = 0; i < kPile; ++i)
        world.GeneratMaterial(1, {0.0f, 0.0f, 20.0f}, 4.0);
    for (int i = 0; i < 30; ++i)
        scene.Tick(kFrame);
    for (size_t i = 0; i < world.MaterialCount(); ++i)
        world.CollectBuildView->CollectMaterial(world.MaterialAt(i));
    world.CollectBuildView->SetBuildStart(true);
    world.IsTouch = true;
    for (int i = 0; i < kWarmUpFrames; ++i)
        scene.Tick(kFrame);
    {
        AllocationScope scope(state);
        for (auto _ : state) {
            if (dropping) world.GeneratMaterial(1, {0.0f, 0.0f, 20.0f}, 4.0);
            scene.Tick(kFrame);
        }
    }
    state.counters["pile_left"] = static_cast<double>(world.CollectBuildView->CollectMaterialViewList().size());
    scene.Destroy(*root);
    scene.Tick(0.0f);
    App::Reset();
}
void BM_WorldUnloadFrame(benchmark::State& state) {
    UnloadFrames(state, false);
}
BENCHMARK(BM_WorldUnloadFrame)->Iterations(kTimedFrames);

void BM_WorldUnloadAndDropFrame(benchmark::State& state) {
    UnloadFrames(state, true);
}
BENCHMARK(BM_WorldUnloadAndDropFrame)->Iterations(kTimedFrames);

}  // namespace
}  // namespace ringmerge
