// Where the gold being credited now comes from: each way of paying gold names itself with a scope around its credit,
// so that an account of a run (the built-in player's timeline) can tell board income from site payments, rewards,
// offline pay and the wheel. Credits outside any scope are `Other`.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace ringmerge {

enum class GoldSource { Board, Site, Reward, Offline, Wheel, Other };
inline constexpr size_t GoldSourceCount = 6;
inline constexpr std::array<std::string_view, GoldSourceCount> GoldSourceNames{"board", "site",  "reward",
                                                                              "offline", "wheel", "other"};

class GoldSourceScope {
public:
    explicit GoldSourceScope(GoldSource source) : previous(current) { current = source; }
    ~GoldSourceScope() { current = previous; }
    GoldSourceScope(const GoldSourceScope&) = delete;
    GoldSourceScope& operator=(const GoldSourceScope&) = delete;

    static GoldSource Current() { return current; }

private:
    GoldSource previous;
    static inline GoldSource current = GoldSource::Other;
};

}  // namespace ringmerge
