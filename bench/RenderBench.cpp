// Drawing the full-load game (see MaxLoadGame.h) offscreen at the window's default size. BM_RenderFrameMaxLoad: the
// time of building and submitting one frame's draws, with the game stepped and the GPU finished outside the timed part
// (on Mesa's software driver, submitting includes its vertex work). BM_GatherDrawsMaxLoad: the draw list following
// the scene after each stepped frame, the renderer's own CPU work without any driver;
// BM_GatherDrawsEightHourSave the same on the seeded late-game board (see SeededSaveGame.h); BM_WorldStepMaxLoadFollowed
// the step while a draw list follows.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <chrono>

#include "AllocationCounter.h"
#include "MaxLoadGame.h"
#include "SeededSaveGame.h"
#include "engine/gfx/DrawList.h"
#include "engine/gfx/OffscreenContext.h"
#include "engine/gfx/Renderer.h"
#include "engine/render/Drawn.h"
#include "engine/render/Screen.h"
#include "tests/support/TempPrefs.h"

namespace ringmerge {
namespace {

void BM_RenderFrameMaxLoad(benchmark::State& state) {
    if (!engine::OffscreenContext::Available()) {
        state.SkipWithError("no EGL device: install libegl-dev, libgles-dev and libgl1-mesa-dri");
        return;
    }
    testsupport::TempPrefs prefs;
    engine::Screen::SetSize(450, 800);
    engine::OffscreenContext gpu(450, 800);
    engine::Renderer renderer;
    GameSession& game = StartMaxLoadGame();
    // Warm: the busy game's texts, at every size their animations pass through, are in the glyph atlas.
    for (int warm = 0; warm < 3000; ++warm) {
        game.Run(1);
        renderer.Render(game.Scene());
        glFinish();
    }
    uint64_t allocations = 0;
    for (auto _ : state) {
        game.Run(1);
        const uint64_t before = AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        renderer.Render(game.Scene());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        allocations += AllocationCount() - before;
        glFinish();
    }
    state.counters["allocs_per_op"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["draw_calls"] = renderer.LastFrame().drawCalls;
    state.counters["parts"] = renderer.LastFrame().parts;
    EndMaxLoadGame();
}
BENCHMARK(BM_RenderFrameMaxLoad)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ringmerge

namespace ringmerge {
namespace {

// Each iteration steps the game a frame outside the timed part, so that the gather sees what a frame moved. The list
// follows the game for a minute first, as it has in a game that has run a while: its entries have the room they need.
void GatherDraws(benchmark::State& state, GameSession& game) {
    engine::DrawList list;
    for (int warm = 0; warm < 3600; ++warm) {
        game.Run(1);
        list.Gather(game.Scene());
    }
    uint64_t allocations = 0;
    for (auto _ : state) {
        game.Run(1);
        const uint64_t before = AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        list.Gather(game.Scene());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        allocations += AllocationCount() - before;
        benchmark::DoNotOptimize(list.PartCount());
    }
    state.counters["allocs_per_op"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["parts"] = static_cast<double>(list.PartCount());
}

// The full-load frame stepped while a draw list follows the scene (gathered after each frame, outside the timed
// part): what following costs the step, beside BM_WorldStepMaxLoad, which draws nothing.
void BM_WorldStepMaxLoadFollowed(benchmark::State& state) {
    testsupport::TempPrefs prefs;
    GameSession& game = StartMaxLoadGame();
    engine::DrawList list;
    list.Gather(game.Scene());
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        game.Run(1);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        allocations += AllocationCount() - before;
        list.Gather(game.Scene());
    }
    state.counters["allocs_per_op"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    EndMaxLoadGame();
}
BENCHMARK(BM_WorldStepMaxLoadFollowed)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_GatherDrawsMaxLoad(benchmark::State& state) {
    testsupport::TempPrefs prefs;
    engine::Drawn::Scope drawn;
    GatherDraws(state, StartMaxLoadGame());
    EndMaxLoadGame();
}
BENCHMARK(BM_GatherDrawsMaxLoad)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_GatherDrawsEightHourSave(benchmark::State& state) {
    testsupport::TempPrefs prefs;
    engine::Drawn::Scope drawn;
    GatherDraws(state, StartSeededSaveGame(SeededSave::EightHours));
    EndSeededSaveGame();
}
BENCHMARK(BM_GatherDrawsEightHourSave)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ringmerge
