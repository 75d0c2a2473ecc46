// The kinds of flying reward, shared by the reward rules, their views and the composition root's answers.
#pragma once

namespace ringmerge {

enum class FlyRewardType {
    None = 0,
    Coin = 1,
    AutoCollect = 2,
    Boost = 3,
    Speed = 4,
    AddItem = 5,
    AddCapacity = 6,
    Test = 7
};

}  // namespace ringmerge
