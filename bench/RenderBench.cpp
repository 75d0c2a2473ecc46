// Drawing the full-load game (see MaxLoadGame.h) offscreen at the window's default size: the CPU time of building and
// submitting one frame's draws, with the game stepped and the GPU finished outside the timed part.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <chrono>

#include "AllocationCounter.h"
#include "MaxLoadGame.h"
#include "engine/gfx/OffscreenContext.h"
#include "engine/gfx/Renderer.h"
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
    for (int warm = 0; warm < 10; ++warm) {
        game.Run(1);
        renderer.Render(game.Scene());
        glFinish();
    }
    {
        AllocationScope scope(state);
        for (auto _ : state) {
            game.Run(1);
            const auto start = std::chrono::steady_clock::now();
            renderer.Render(game.Scene());
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            glFinish();
        }
    }
    state.counters["draw_calls"] = renderer.LastFrame().drawCalls;
    state.counters["parts"] = renderer.LastFrame().parts;
    EndMaxLoadGame();
}
BENCHMARK(BM_RenderFrameMaxLoad)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ringmerge
