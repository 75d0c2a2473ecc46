// The sound effects the game asks for: clips loaded once by name, played through the shared mixer, which a host with
// an audio device drains once a frame (a host without one plays nothing). Muted, every request is dropped.
#pragma once

#include <filesystem>
#include <string_view>

#include "engine/services/AudioMixer.h"

namespace engine {

class Sound {
public:
    static AudioMixer& Mixer();
    // Reads `file` (AudioMixer's format, see WavFile.h) as the clip `name`; false, with an error logged that names
    // the file, when it cannot. A name loaded before stays as it is.
    static bool Load(std::string_view name, const std::filesystem::path& file);
    // Plays the clip `name` from its start; nothing when muted or no clip has that name.
    static void Play(std::string_view name, float gain = 1.0f);
    static void SetMuted(bool value) { muted = value; }
    static bool Muted() { return muted; }

private:
    static inline bool muted = false;
};

}  // namespace engine
