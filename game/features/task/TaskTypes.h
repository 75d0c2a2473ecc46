// The vocabulary of tasks: what a task measures, how tasks chain, what a task pays, the states a task moves
// through, and the event that announces a change of state.
#pragma once

namespace ringmerge {

enum class TaskType {
    None = 0,
    TakeItem = 1,
    UnlockFactory = 2,
    UnlockWorld = 3,
    EarnGold = 4,
    CostGold = 5,
    PlayerGame = 6
};

enum class TaskChainType { Random = 0, Order = 1 };

enum class TaskRewardType { None = 0, Gold = 1, Diamond = 2 };

// Init (empty slot) -> Playing -> WaitRewardGet (target reached) -> End (claimed).
enum class TaskProgressType { Init = 0, Playing = 1, WaitRewardGet = 2, End = 3 };

struct TaskProgressChange {
    TaskProgressType type = TaskProgressType::Init;
};

}  // namespace ringmerge
