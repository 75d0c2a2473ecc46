// Cost of taking a pooled node and returning it once the pool holds enough nodes: the steady state of play, which
// must allocate nothing.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/scene/Scene.h"
#include "game/pool/BasePoolComponent.h"
#include "game/pool/Pool.h"

namespace ringmerge::BufferPool {
namespace {

void BM_PoolTakeReturn(benchmark::State& state) {
    engine::Scene scene;
    engine::Node& unit = scene.CreateNode("Unit", &scene.CreateNode("Templates"));
    unit.AddComponent<Pool>();
    scene.CreateNode("Muzzle", &unit);
    BasePoolComponent& pool = BasePoolComponent::Init(&unit, nullptr, nullptr, 4);
    engine::Node& field = scene.CreateNode("Field");
    scene.Tick(0.02f);
    pool.RecycleNode(*pool.GetNode(&field));  // the lists and the field's children have room from here on
    AllocationScope scope(state);
    for (auto _ : state) {
        engine::Node* node = pool.GetNode(&field);
        pool.RecycleNode(*node);
    }
}
BENCHMARK(BM_PoolTakeReturn);

}  // namespace
}  // namespace ringmerge::BufferPool
