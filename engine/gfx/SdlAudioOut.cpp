// The desktop's output: an SDL2 audio device fed by SDL_QueueAudio from the main thread, so that no callback runs on
// SDL's audio thread and nothing is shared between threads. SDL_AUDIODRIVER=dummy or disk work without a sound card.
#include <SDL.h>

#include "engine/gfx/AudioOut.h"
#include "engine/log/Log.h"
#include "engine/services/AudioMixer.h"

namespace engine {

AudioOut::AudioOut() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("no sound: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = AudioMixer::SampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    SDL_AudioSpec obtained{};
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        Log::Info(std::string("no sound: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(device, 0);
}

AudioOut::~AudioOut() {
    if (device == 0) return;
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

size_t AudioOut::Queued() const {
    return SDL_GetQueuedAudioSize(device) / sizeof(int16_t);
}

void AudioOut::Queue(const int16_t* samples, size_t count) {
    SDL_QueueAudio(device, samples, static_cast<Uint32>(count * sizeof(int16_t)));
}

}  // namespace engine
