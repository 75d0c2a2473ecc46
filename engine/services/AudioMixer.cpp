// Voices summed in floating point per sample, then clipped.
#include "engine/services/AudioMixer.h"

#include <algorithm>
#include <utility>

namespace engine {

// Keeps clips by index and mixes the playing voices into a caller's buffer. AddClip hands out
// indexes into `clips`, which stay valid because no clip is ever removed; Play puts an index into
// a voice, and Mix advances the voices and frees those that reach their end. A negative clip marks
// a free voice.
int AudioMixer::AddClip(std::string_view name, std::vector<int16_t> samples) {
    if (const int found = FindClip(name); found >= 0) return found;
    clips.push_back({std::string(name), std::move(samples)});
    return static_cast<int>(clips.size() - 1);
}

int AudioMixer::FindClip(std::string_view name) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

void AudioMixer::Play(int clip, float gain) {
    // The -1 that FindClip gives for an unknown name ends here.
    if (clip < 0 || static_cast<size_t>(clip) >= clips.size()) return;
    Voice* chosen = &voices[0];
    size_t chosenLeft = SIZE_MAX;
    for (Voice& voice : voices) {
        if (voice.clip < 0) {
            chosen = &voice;
            break;
        }
        // With 500, 200 and 900 samples left and no voice free, the second is replaced; on a tie
        // the earlier voice is.
        const size_t left = Samples(voice.clip).size() - voice.position;
        if (left < chosenLeft) {
            chosen = &voice;
            chosenLeft = left;
        }
    }
    *chosen = {clip, 0, gain};
}

void AudioMixer::Mix(int16_t* out, size_t frames) {
    std::fill(out, out + frames, int16_t{0});
    for (Voice& voice : voices) {
        if (voice.clip < 0) continue;
        const std::vector<int16_t>& samples = Samples(voice.clip);
        // `position` never passes the clip's size, so the subtraction cannot wrap.
        const size_t count = std::min(frames, samples.size() - voice.position);
        for (size_t i = 0; i < count; ++i) {
            const float sum = static_cast<float>(out[i]) + voice.gain * static_cast<float>(samples[voice.position + i]);
            // The clamp keeps the cast in range: 30000 plus 0.5 times 10000 is 35000, stored as
            // 32767.
            out[i] = static_cast<int16_t>(std::clamp(sum, -32768.0f, 32767.0f));
        }
        voice.position += count;
        if (voice.position >= samples.size()) voice = {};
    }
}

size_t AudioMixer::Playing() const {
    return static_cast<size_t>(std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.clip >= 0; }));
}

void AudioMixer::StopAll() {
    voices.fill({});
}

}  // namespace engine
