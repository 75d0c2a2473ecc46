// The kinds of timed buff and the source that says how strong each kind is.
#pragma once

namespace ringmerge::Buff {

// 4 is not used.
enum class BuffType {
    None = 0,
    AutoCollect = 1,
    Boost = 2,
    Speed = 3,
    Capacity = 5,
    CriticalChance = 6,
    CriticalHitDamage = 7,
    AddHealth = 8,
    AddHealRecovery = 9,
};

class IBuffInterface {
public:
    virtual ~IBuffInterface() = default;
    virtual float GetBuffRatio(BuffType type) const = 0;
};

}  // namespace ringmerge::Buff
