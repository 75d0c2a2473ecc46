// The merge world at its heaviest: 27 units at capacity level 9 firing at every producer ring of expansion level 0,
// bullets in flight, a full pile of 600 carried materials; one 60-fps frame of the whole scene per iteration, after
// three minutes of play that bring every pool and contact list to its busiest.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "AllocationCounter.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "game/config/ConfigComponents.h"
#include "game/config/ConfigManager.h"
#include "game/config/PoolTables.h"
#include "game/config/StartupPools.h"
#include "game/core/App.h"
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

constexpr float kFrame = 1.0f / 60.0f;

void BM_WorldStepMaxLoad(benchmark::State& state) {
    testsupport::TempPrefs prefs;
    engine::Scene scene;
    RegisterConfigComponents();
    ConfigManager::Instance().LoadConfig();
    App::Reset();
    App& app = App::Instance();
    engine::Random::InitState(1);
    engine::PhysicsWorld::Attach(scene);
    FillStartupPools();

    CompoundModule& board = *app.GetModel<CompoundModule>();
    board.CurrentCapacityData.SetValue(9);
    for (int level = 1; level <= CompoundModule::ItemMaxLevel; ++level)
        board.Item(level).SetValue(3);
    board.Item(1).SetValue(6);  // 27 units, the most capacity level 9 holds
    engine::Node* root = engine::Instantiate("Scenes/Main");
    if (!root) std::abort();
    LoadComponent& load = *root->GetComponent<LoadComponent>();
    load.LoadData();
    WorldView& world = *load.World();
    while (world.MaterialCount() < WorldView::MaxMaterialCount)
        world.GeneratMaterial(1 + static_cast<int>(world.MaterialCount() % 6), {12, 0, 0}, 4.0);
    for (size_t i = 0; i < world.MaterialCount(); ++i)
        world.CollectBuildView->CollectMaterial(world.MaterialAt(i));
    // Units bought over time fire out of step with one another: bullets are in flight in every frame.
    for (size_t i = 0; i < world.MoveItemCount(); ++i)
        world.MoveItemAt(i).currentFireTime = static_cast<float>(i) / static_cast<float>(world.MoveItemCount());
    for (int frame = 0; frame < 3 * 60 * 60; ++frame)
        scene.Tick(kFrame);

    {
        AllocationScope scope(state);
        for (auto _ : state)
            scene.Tick(kFrame);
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
    scene.Destroy(*root);
    scene.Tick(0.0f);
    App::Reset();
}
BENCHMARK(BM_WorldStepMaxLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ringmerge
