// The haptics stand-in: the device has no vibration motor here, so it records what it was asked to play, the most
// recent RecordLimit presets (a long run plays tens a second).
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
    }
    static const std::vector<HapticPreset>& Played() { return played; }
    static void ClearRecord() { played.clear(); }

private:
    static inline bool initialised = false;
    static inline std::vector<HapticPreset> played;
};

}  // namespace engine
