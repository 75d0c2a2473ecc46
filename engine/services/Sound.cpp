// The shared mixer and its clips.
#include "engine/services/Sound.h"

#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/services/WavFile.h"

namespace engine {

// Ties sound names to clips in one mixer, created at first use and shared by Load and Play.
AudioMixer& Sound::Mixer() {
    static AudioMixer mixer;
    return mixer;
}

bool Sound::Load(std::string_view name, const std::filesystem::path& file) {
    // A known name succeeds without touching the file, even if the path differs.
    if (Mixer().FindClip(name) >= 0) return true;
    std::string error;
    std::optional<std::vector<int16_t>> samples = ReadWav(file, AudioMixer::SampleRate, error);
    if (!samples) {
        Log::Error(error);
        return false;
    }
    Mixer().AddClip(name, std::move(*samples));
    return true;
}

void Sound::Play(std::string_view name, float gain) {
    if (muted) return;
    AudioMixer& mixer = Mixer();
    // An unknown name yields -1, which the mixer ignores.
    mixer.Play(mixer.FindClip(name), gain);
}

}  // namespace engine
