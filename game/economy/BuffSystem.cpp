// Buff checks against the wall clock and the extension of a buff's end.
#include "game/economy/BuffSystem.h"

#include <algorithm>

#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"
#include "game/economy/BuffModule.h"

namespace ringmerge::Buff {

// Compares the end times held by the buff model with the wall clock, and moves an end forward by
// command. OnInit caches the model pointer, so the member checks must not run before it.
void BuffSystem::OnInit() {
    buffModule = GetModel<BuffModule>();
}

bool BuffSystem::IsActive(int64_t endTime) {
    return engine::WallClock::Now() < endTime;
}

bool BuffSystem::CheckBuffIsActive(BuffType type) const {
    const BuffModuleInfo* info = buffModule->GetBuffInfoByType(type);
    return info && IsActive(info->BuffEndTime());
}

float BuffSystem::GetBuffRatio(BuffType type) const {
    return buffModule->GetBuffRatio(type);
}

void AddBuffTimeCommand::OnExecute(AddBuffStruct parameter) {
    BuffModuleInfo* info = GetModel<BuffModule>()->GetBuffInfoByType(parameter.buffType);
    if (!info) return;
    // With 30 seconds left, granting 60 ends the buff 90 seconds from now; with a past end or 0,
    // 60 seconds from now.
    const int64_t from = std::max(engine::WallClock::Now(), info->BuffEndTime());
    info->endTimeInfo.SetValue(from + engine::DateTime::SecondsToTicks(static_cast<double>(parameter.second)));
}

}  // namespace ringmerge::Buff
