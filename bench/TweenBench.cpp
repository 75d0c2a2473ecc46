// A steady frame of the tween manager: 200 nodes each running a move or a jump, every tween restarted from its
// completion with another target, so that tweens start and finish in most frames.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

namespace {

// One node's endless round of tweens; its completion action captures only the runner.
struct Runner {
    engine::Tweens* tweens;
    engine::Node* node;
    int index;
    int lap = 0;

    void Start() {
        // Durations from 0.3 s to 0.79 s keep the finishes spread over the frames.
        const float duration = 0.3f + 0.01f * static_cast<float>(index % 50);
        const engine::Vector3 to{static_cast<float>(lap % 7), 0.0f, static_cast<float>(index % 13)};
        engine::Tween tween = index % 2 ? tweens->Jump(*node, to, 1.0f, 1 + lap % 2, duration, engine::Space::Local)
                                        : tweens->Move(*node, to, duration);
        tween.OnComplete([this] {
            ++lap;
            Start();
        });
    }
};

void BM_TweenManyTweens(benchmark::State& state) {
    engine::Scene scene;
    engine::Tweens& tweens = engine::Tweens::Attach(scene);
    // Room for every runner's tween and the one its completion starts before the frame's compaction, as start-up
    // would size the pool; without it the pool still grows now and then, whenever a frame sees more completions
    // than any before.
    tweens.Reserve(400);
    std::vector<Runner> runners;
    runners.reserve(200);
    for (int i = 0; i < 200; ++i) {
        runners.push_back({&tweens, &scene.CreateNode("mover"), i});
        runners.back().Start();
    }
    constexpr float kFrame = 1.0f / 60.0f;
    // A second of play first, so that every runner has restarted at least once.
    for (int i = 0; i < 60; ++i)
        scene.Tick(kFrame);
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
    AllocationScope scope(state);
    for (auto _ : state)
        scene.Tick(kFrame);
}
BENCHMARK(BM_TweenManyTweens);

}  // namespace
