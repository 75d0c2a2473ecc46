// The page's output: Web Audio (WebAudio.js), which the browser lets start only at the first touch or key; until then
// what is mixed is dropped.
#include "engine/gfx/AudioOut.h"
#include "engine/services/AudioMixer.h"

extern "C" {
int webaudio_open(int sampleRate, int capacity);
int webaudio_queued();
void webaudio_queue(const int16_t* samples, int count);
void webaudio_close();
}

namespace engine {

AudioOut::AudioOut() {
    device = static_cast<uint32_t>(webaudio_open(AudioMixer::SampleRate, static_cast<int>(4 * LeadSamples)));
}

AudioOut::~AudioOut() {
    if (device != 0) webaudio_close();
}

size_t AudioOut::Queued() const {
    return static_cast<size_t>(webaudio_queued());
}

void AudioOut::Queue(const int16_t* samples, size_t count) {
    webaudio_queue(samples, static_cast<int>(count));
}

}  // namespace engine
