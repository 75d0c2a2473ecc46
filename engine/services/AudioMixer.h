// The sound effects' mixer: clips of 16-bit mono samples at SampleRate, a fixed set of voices, and the mix of what
// plays into the buffer an audio device asks for. A clip is added once; playing and mixing allocate nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer {
public:
    static constexpr int SampleRate = 22050;
    static constexpr size_t VoiceCount = 16;

    // The clip's index; a name already added keeps its first samples.
    int AddClip(std::string_view name, std::vector<int16_t> samples);
    // The clip's index, or -1.
    int FindClip(std::string_view name) const;
    size_t ClipCount() const { return clips.size(); }
    const std::vector<int16_t>& Samples(int clip) const { return clips[static_cast<size_t>(clip)].samples; }

    // Starts the clip from its beginning at `gain`; with every voice busy, the one nearest its end makes room.
    void Play(int clip, float gain = 1.0f);
    // Writes the sum of the playing voices into the `frames` samples at `out`, clipped to 16 bits, and moves them on;
    // silence when nothing plays.
    void Mix(int16_t* out, size_t frames);
    size_t Playing() const;
    void StopAll();

private:
    struct Clip {
        std::string name;
        std::vector<int16_t> samples;
    };
    struct Voice {
        int clip = -1;
        size_t position = 0;
        float gain = 0.0f;
    };

    std::vector<Clip> clips;
    std::array<Voice, VoiceCount> voices{};
};

}  // namespace engine
