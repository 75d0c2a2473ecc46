// What the flying-reward rules ask of the game: whether spawning runs, how big a reward of each kind is, and, for the
// unit reward, whether the board has room and how to grant and show that unit.
#pragma once

#include <string_view>

#include "game/types/FlyRewardType.h"

namespace engine {
class Node;
}

namespace ringmerge::FlyGold {

class IFlyInterface {
public:
    virtual ~IFlyInterface() = default;
    // Whether the spawn timer may run.
    virtual bool IsFlyStart() = 0;
    // Seconds of income for Coin, the buff length for the buff kinds.
    virtual float GetFlyBuffTime(FlyRewardType type) = 0;
};

class ICompoundFlyInterface : public IFlyInterface {
public:
    // The board holds its maximum number of units.
    virtual bool IsIteMax() = 0;
    // Adds one unit of the highest level reached; false when the board has no room.
    virtual bool AddMaxItem() = 0;
    // A display model of the unit AddMaxItem would add, under `parent`; null when none can be had.
    virtual engine::Node* GetAddItem(engine::Node* parent) = 0;
    // Gives back a model that GetAddItem handed out.
    virtual void RecycleAddItem(engine::Node& node) = 0;
    virtual std::string_view GetItemImageStr() = 0;
};

}  // namespace ringmerge::FlyGold
