// Adding task progress and paying task rewards.
#include "game/features/task/TaskSystem.h"

#include <algorithm>
#include <stdexcept>

#include "engine/text/Format.h"
#include "game/economy/PrizeCommands.h"

namespace ringmerge {
namespace {

// Carries a task from Playing to WaitRewardGet and on to End, with this check guarding both steps.
// AddTaskValueCommand goes through the registered TaskSystem, whereas GetTaskRewardCommand works
// on the slot directly and needs no system. Both act on the caller's TaskInfo by reference, so it
// must stay alive during the call.
bool IsInState(const TaskInfo& taskInfo, TaskProgressType state) {
    return taskInfo.TaskTypeData.Value() != TaskType::None && taskInfo.TaskProgressTypeData.Value() == state;
}

}  // namespace

void TaskSystem::AddTaskValue(TaskInfo& taskInfo, double addValue) {
    if (!IsInState(taskInfo, TaskProgressType::Playing)) return;
    const double target = taskInfo.CompleteValueData.Value();
    // This has to precede the clamp, as std::clamp is undefined when its upper bound is below its
    // lower one.
    if (target < 0.0) throw std::invalid_argument(engine::Format("task target {0} is negative", target));
    // With 8 of 10 reached, adding 5 gives 10 and completes the task, while adding -20 gives 0 and
    // it plays on.
    const double current = std::clamp(taskInfo.CurrentValueData.Value() + addValue, 0.0, target);
    taskInfo.CurrentValueData.SetValue(current);
    if (current >= target) taskInfo.TaskProgressTypeData.SetValue(TaskProgressType::WaitRewardGet);
}

void AddTaskValueCommand::OnExecute(TaskStruct parameter) {
    TaskSystem* taskSystem = GetSystem<TaskSystem>();
    if (!taskSystem) {
        LogTool::ErrLog(this, "TaskSystem is not registered");
        return;
    }
    taskSystem->AddTaskValue(parameter.taskInfo, parameter.addValue);
}

void GetTaskRewardCommand::OnExecute(TaskRewardStruct parameter) {
    TaskInfo& taskInfo = parameter.taskInfo;
    if (!IsInState(taskInfo, TaskProgressType::WaitRewardGet)) return;
    // Ending the task before paying means that a claim made in reaction to the payment fails the
    // check above and cannot pay twice.
    taskInfo.TaskProgressTypeData.SetValue(TaskProgressType::End);
    const PrizeStruct reward{static_cast<double>(taskInfo.RewardCountData.Value())};
    switch (taskInfo.TaskRewardTypeData.Value()) {
        case TaskRewardType::Diamond:
            SendParameterCommand<PlayerInfo::ChangeDiamondCommand>(reward, true);
            break;
        case TaskRewardType::Gold:
            SendParameterCommand<PlayerInfo::ChangeGoldCommand>(reward, true);
            break;
        case TaskRewardType::None:
            return;
    }
    SendEvent(parameter);
}

}  // namespace ringmerge
