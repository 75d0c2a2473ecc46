// The haptics facility: it records what it was asked to play, the most recent RecordLimit presets (a long run plays
// tens a second), and hands each preset to the device's motor where the host has one (a browser's vibration call);
// elsewhere nothing vibrates.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

enum class HapticPreset {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};

class Haptics {
public:
    static void Init() { initialised = true; }
    static bool IsInitialised() { return initialised; }
    static constexpr size_t RecordLimit = 256;

    static void Play(HapticPreset preset) {
        if (played.size() == RecordLimit) played.erase(played.begin());
        played.push_back(preset);
        if (motor) motor(preset);
    }
    // What plays a preset on the device, or null for none.
    using Motor = void (*)(HapticPreset);
    static void SetMotor(Motor play) { motor = play; }
    static const std::vector<HapticPreset>& Played() { return played; }
    static void ClearRecord() { played.clear(); }

private:
    static inline bool initialised = false;
    static inline std::vector<HapticPreset> played;
    static inline Motor motor = nullptr;
};

}  // namespace engine
