// Binding a task slot to its keys and starting a task in it.
#include "game/features/task/TaskInfo.h"

#include <iterator>
#include <limits>
#include <tuple>

#include "game/core/IModel.h"
#include "game/core/RecycleBinding.h"
#include "game/core/UnRegisterEx.h"
#include "game/storage/StorageData.h"
#include "game/storage/StorageEnumData.h"

namespace ringmerge {

// Ties a reusable task slot to stored values and then fills it for a new task. Reset must come
// first, because it loads what the key holds and registers the handlers through which
// SetNewTaskInfo's plain SetValue calls reach storage and the owner's listeners. The owner is kept
// by address, both in the slot and in the announcing handler, so it must outlive the bindings.
void TaskInfo::Reset(IModel& owner, const std::string& key) {
    model = &owner;
    StorageEnumData& enums = *owner.GetUtility<StorageEnumData>();
    StorageDoubleData& doubles = *owner.GetUtility<StorageDoubleData>();
    const UnRegisterHandle fresh[] = {
        SetValueAndRegister(TaskTypeData, enums, key + "_taskType", TaskType::None),
        SetValueAndRegister(CurrentValueData, doubles, key + "_currentValueData", 0.0, StoredAmount),
        SetValueAndRegister(CompleteValueData, doubles, key + "_completeValueData", 0.0, StoredAmount),
        SetValueAndRegister(TaskRewardTypeData, enums, key + "_taskRewardTypeData", TaskRewardType::None),
        SetValueAndRegister(RewardCountData, *owner.GetUtility<StorageFloatData>(), key + "_rewardCountData", 0.0f,
                            {0.0f, std::numeric_limits<float>::max()}),
        SetValueAndRegister(TaskProgressTypeData, enums, key + "_taskProgressTypeData", TaskProgressType::Init),
        TaskProgressTypeData.Register([&owner](TaskProgressType type) { owner.SendEvent(TaskProgressChange{type}); }),
    };
    // Each registration needs its own place in `bindings`; adding a stored value without enlarging
    // that array stops the build here.
    static_assert(std::size(fresh) == std::tuple_size_v<decltype(bindings)>);
    for (std::size_t i = 0; i < bindings.size(); ++i)
        BindUntilRecycle(*this, bindings[i], fresh[i]);
}

void TaskInfo::SetNewTaskInfo(TaskType taskType, double completeValue, double defaultValue,
                              TaskRewardType taskRewardType, float rewardCount) {
    TaskTypeData.SetValue(taskType);
    CurrentValueData.SetValue(defaultValue);
    CompleteValueData.SetValue(completeValue);
    TaskRewardTypeData.SetValue(taskRewardType);
    RewardCountData.SetValue(rewardCount);
    // The state is set last, so a TaskProgressChange listener finds the new target and reward
    // already in place. A target of 10 with a starting value of 10 gives WaitRewardGet; a starting
    // value of 3 gives Playing.
    TaskProgressTypeData.SetValue(completeValue <= defaultValue ? TaskProgressType::WaitRewardGet
                                                                : TaskProgressType::Playing);
}

}  // namespace ringmerge
