// Reading a sound effect's WAV file: uncompressed 16-bit PCM, one channel, at the rate the caller expects.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The file's samples; none, with `error` saying what is wrong with which file, when it cannot be read or has another
// format.
std::optional<std::vector<int16_t>> ReadWav(const std::filesystem::path& file, int sampleRate, std::string& error);

}  // namespace engine
