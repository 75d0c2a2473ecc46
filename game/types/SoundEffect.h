// The game's sound effects and the clip each plays (assets/Sounds/<name>.wav, written by scripts/make-sounds).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace ringmerge {

enum class SoundEffect { Tap, Buy, Merge, Coin, House, Reward, Tick, Prize };
inline constexpr std::array<std::string_view, 8> SoundEffectNames{"tap",   "buy",    "merge", "coin",
                                                                 "house", "reward", "tick",  "prize"};

constexpr std::string_view NameOf(SoundEffect effect) {
    return SoundEffectNames[static_cast<size_t>(effect)];
}

}  // namespace ringmerge
