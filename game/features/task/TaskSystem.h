// Task progress and rewards: the system that adds progress, and the two commands that add progress and claim a
// reward. The composition root does not register TaskSystem; whoever uses tasks registers it first.
#pragma once

#include "game/core/AbstractParameterCommand.h"
#include "game/core/ISystem.h"
#include "game/core/LogTool.h"
#include "game/features/task/TaskInfo.h"

namespace ringmerge {

class TaskSystem : public AbstractSystem {
public:
    // Adds `addValue` (which may be negative) to a playing task, clamped to [0, target], and moves it to
    // WaitRewardGet once the target is reached. A task of type None or not playing is left alone. A negative target
    // throws std::invalid_argument and changes nothing.
    void AddTaskValue(TaskInfo& taskInfo, double addValue);

protected:
    void OnInit() override {}
};

struct TaskStruct {
    TaskInfo& taskInfo;
    double addValue = 0.0;
};

// Forwards to TaskSystem::AddTaskValue; without a registered TaskSystem it logs an error and does nothing.
class AddTaskValueCommand : public AbstractParameterCommand<TaskStruct>, public ILogInterface {
protected:
    void OnExecute(TaskStruct parameter) override;
};

// The parameter of GetTaskRewardCommand, and the event that announces a paid reward.
struct TaskRewardStruct {
    TaskInfo& taskInfo;
};

// Claims the reward of a task waiting for it: the task ends, its gold or diamonds are paid and TaskRewardStruct is
// sent. A task that pays None ends with no payment and no event; a task of type None or not waiting is left alone,
// so a second claim pays nothing.
class GetTaskRewardCommand : public AbstractParameterCommand<TaskRewardStruct> {
protected:
    void OnExecute(TaskRewardStruct parameter) override;
};

}  // namespace ringmerge
