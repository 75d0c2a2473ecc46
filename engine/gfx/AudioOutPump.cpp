// The platforms' shared step: the lead topped up from the mixer in chunks.
#include <algorithm>

#include "engine/gfx/AudioOut.h"
#include "engine/services/Sound.h"

namespace engine {

void AudioOut::Pump() {
    if (!Available()) return;
    for (size_t queued = Queued(); queued < LeadSamples;) {
        const size_t count = std::min(chunk.size(), LeadSamples - queued);
        Sound::Mixer().Mix(chunk.data(), count);
        Queue(chunk.data(), count);
        queued += count;
    }
}

}  // namespace engine
