// A host's audio device: the platform's output opened in the mixer's format (SDL2's audio natively, Web Audio in the
// page, where the browser starts it at the first touch) and topped up once a frame with the mixer's output to a
// short lead, so that a frame never waits for sound and a sound starts within the lead.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

class AudioOut {
public:
    // Samples kept queued ahead of the device, about a tenth of a second.
    static constexpr size_t LeadSamples = 2048;

    // With no device to open, the output is unavailable and Pump does nothing; the reason is logged as information.
    AudioOut();
    ~AudioOut();
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;

    bool Available() const { return device != 0; }
    // Once a frame: mixes what the device lacks of its lead and queues it.
    void Pump();

private:
    // The samples the device holds and has not played yet.
    size_t Queued() const;
    void Queue(const int16_t* samples, size_t count);

    uint32_t device = 0;
    std::array<int16_t, 512> chunk{};
};

}  // namespace engine
