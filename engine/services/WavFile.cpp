// The RIFF chunks of a WAV file: "fmt " names the format, "data" holds the samples; others are skipped.
#include "engine/services/WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/text/Format.h"

namespace engine {
namespace {

// Turns a WAV file into 16-bit samples, or gives nullopt with the reason in `error`. ReadWav loads
// the whole file, checks its header and walks the chunks until the first "data" chunk, which must
// follow a "fmt " chunk of the one accepted format. Read32 and Read16 build little-endian values
// byte by byte, so neither the host's byte order nor alignment matters.
uint32_t Read32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

uint16_t Read16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

std::optional<std::vector<int16_t>> ReadWav(const std::filesystem::path& file, int sampleRate, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = Format("{0}: the sound cannot be read; run scripts/make-sounds to write it again", file.string());
        return std::nullopt;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto fail = [&](const char* what) {
        error = Format("{0}: {1}; the game's sounds are 16-bit mono PCM WAV at {2} Hz (scripts/make-sounds)",
                       file.string(), what, sampleRate);
        return std::nullopt;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("not a WAV file");
    bool formatSeen = false;
    // Fewer than 8 bytes left cannot hold a chunk's name and size, so the walk ends there.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const unsigned char* chunk = bytes.data() + at;
        const size_t size = Read32(chunk + 4);
        // The loop condition keeps this subtraction from wrapping, and the reads from `body` below
        // rely on this check.
        if (size > bytes.size() - at - 8) return fail("a chunk runs past the end of the file");
        const unsigned char* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) return fail("its format chunk is too short");
            if (Read16(body) != 1 || Read16(body + 2) != 1 || Read32(body + 4) != static_cast<uint32_t>(sampleRate) ||
                Read16(body + 14) != 16)
                return fail("it has another format");
            formatSeen = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!formatSeen) return fail("its samples come before their format");
            // An odd last byte is dropped: 5 bytes give 2 samples. An empty chunk gives an empty
            // vector, not an error.
            std::vector<int16_t> samples(size / 2);
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<int16_t>(Read16(body + 2 * i));
            return samples;
        }
        // Chunks are padded to an even length that `size` leaves out: a size of 5 moves on by 8 +
        // 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return fail("it has no samples");
}

}  // namespace engine
