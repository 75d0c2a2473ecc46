// A cold start: a fresh save, the start scene, and the frames until the game controller reaches the battle with the
// world built. Only the start is timed: the game's teardown and the save's removal are not.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "AllocationCounter.h"
#include "engine/prefs/Prefs.h"
#include "game/autoplay/GameSession.h"
#include "game/config/ConfigManager.h"
#include "game/core/GameManager.h"

namespace {

void BM_StartupToBattle(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "ringmerge-startup-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) return state.SkipWithError("cannot create a temporary folder");
    int frames = 0;
    const std::filesystem::path save = std::filesystem::path(folder) / "prefs.sqlite3";
    std::optional<ringmerge::GameSession> game;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = AllocationCount();
        engine::Prefs::Open(save);
        ringmerge::ConfigManager::Instance().dict.clear();
        game.emplace(ringmerge::SessionOptions{});
        frames = 0;
        while (ringmerge::GameManager::Instance().State() != ringmerge::GameState::Battle) {
            game->Run(1);
            ++frames;
        }
        allocations += AllocationCount() - before;
        state.PauseTiming();
        game.reset();
        engine::Prefs::Close();
        std::filesystem::remove(save);
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["allocs_per_op"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartupToBattle)->Unit(benchmark::kMillisecond);

}  // namespace
