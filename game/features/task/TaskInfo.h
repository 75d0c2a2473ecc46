// One task slot: what it measures, its progress towards its target, its reward and its state, each stored under the
// slot's key while the slot is in use.
#pragma once

#include <array>
#include <string>

#include "game/core/BindableProperty.h"
#include "game/core/ChildModule.h"
#include "game/core/UnRegisterHandle.h"
#include "game/features/task/TaskTypes.h"

namespace ringmerge {

// A pooled child module: its owner takes it from ChildModulePool, binds it with Reset and recycles it when done.
class TaskInfo : public ChildModule {
public:
    BindableProperty<TaskType> TaskTypeData;
    BindableProperty<double> CurrentValueData;
    // The target; progress is clamped to [0, target].
    BindableProperty<double> CompleteValueData;
    BindableProperty<TaskRewardType> TaskRewardTypeData;
    BindableProperty<float> RewardCountData;
    BindableProperty<TaskProgressType> TaskProgressTypeData;

    // Loads the six values from `key` + "_taskType", "_currentValueData", "_completeValueData",
    // "_taskRewardTypeData", "_rewardCountData" and "_taskProgressTypeData" without notifying, stores every later
    // change there and announces each change of state through `owner` as TaskProgressChange. All of it lasts until
    // the slot is recycled or reset again, so a reused slot never writes to the keys of its previous task.
    void Reset(IModel& owner, const std::string& key);

    // Starts a new task in this slot, storing each value; a task whose target is already reached waits for its
    // reward at once.
    void SetNewTaskInfo(TaskType taskType, double completeValue, double defaultValue, TaskRewardType taskRewardType,
                        float rewardCount);

private:
    // The six storage bindings and the state announcement.
    std::array<UnRegisterHandle, 7> bindings;
};

}  // namespace ringmerge
