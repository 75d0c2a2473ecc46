// Laying out a battle screen's worth of texts for drawing, every glyph already in the atlas: a currency counter with
// a colour tag, a two-line bold caption and a Chinese message, into one reused quad list.
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "engine/ui/TextLayout.h"

namespace {

void BM_LayoutText(benchmark::State& state) {
    engine::GlyphAtlas atlas;
    std::vector<engine::TextQuad> quads;
    const auto layOut = [&] {
        quads.clear();
        engine::LayoutText("<color=#FFD700>1,234.5</color>K", 36.0f, engine::Color::White(), {0, 0, 200, 50},
                           engine::TextAlignment::MiddleLeft, true, 0.6f, atlas, quads);
        engine::LayoutText("<b>Build</b>\n<size=24>x2 Gold</size>", 30.0f, engine::Color::White(), {0, 0, 300, 90},
                           engine::TextAlignment::MiddleCenter, true, 0.6f, atlas, quads);
        // Wider than its box: it wraps.
        engine::LayoutText("广告还没有准备好,请稍后再试", 30.0f, engine::Color::Black(), {0, 0, 300, 80},
                           engine::TextAlignment::UpperCenter, true, 0.6f, atlas, quads);
    };
    layOut();
    state.counters["quads"] = static_cast<double>(quads.size());
    AllocationScope scope(state);
    for (auto _ : state) {
        layOut();
        benchmark::DoNotOptimize(quads.data());
    }
}
BENCHMARK(BM_LayoutText);

}  // namespace
