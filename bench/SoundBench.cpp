// A frame of sound: the mixer summing eight playing effects into one frame's samples (1/60 s), each effect started
// again by name as it ends, as a busy battle would ask for them.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/services/Sound.h"

namespace {

void BM_SoundMixFrame(benchmark::State& state) {
    engine::AudioMixer& mixer = engine::Sound::Mixer();
    mixer.StopAll();
    const std::array<const char*, 8> names{"bench-tap",   "bench-buy",    "bench-merge", "bench-coin",
                                           "bench-house", "bench-reward", "bench-tick",  "bench-prize"};
    for (size_t i = 0; i < names.size(); ++i)
        mixer.AddClip(names[i], std::vector<int16_t>(1000 + 1500 * i, static_cast<int16_t>(1000 + i)));
    constexpr size_t kFrameSamples = engine::AudioMixer::SampleRate / 60;
    std::array<int16_t, kFrameSamples> frame{};
    size_t next = 0;
    state.counters["voices"] = static_cast<double>(names.size());
    {
        AllocationScope scope(state);
        for (auto _ : state) {
            if (mixer.Playing() < names.size()) {
                engine::Sound::Play(names[next % names.size()]);
                ++next;
            }
            mixer.Mix(frame.data(), frame.size());
            benchmark::DoNotOptimize(frame.data());
        }
    }
    mixer.StopAll();
}
BENCHMARK(BM_SoundMixFrame);

}  // namespace
