// The spawn timer, the choice of reward and the fixing of its value.
#include "game/features/flygold/FlyGoldSystem.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "game/core/EnumName.h"
#include "game/core/GameManager.h"
#include "game/economy/BuffSystem.h"
#include "game/economy/ProduceSecModule.h"
#include "game/features/flygold/FlyGoldData.h"

namespace ringmerge::FlyGold {

// Counts frame time towards the next spawn, draws a kind that would pay now and publishes it
// through CurrentType in FlyGoldData. That property is also the gate: while it is not None the
// timer stands still, so no further reward spawns until it is set back. OnInit fetches the model
// before joining the update list, since OnUpdate reads it whenever spawning is allowed.
FlyGoldSystem::FlyGoldSystem(IFlyInterface& flyInterface, std::vector<FlyRewardType> typeList)
    : FlyInterface(&flyInterface),
      typeList(std::move(typeList)),
      compoundFlyInterface(dynamic_cast<ICompoundFlyInterface*>(&flyInterface)) {
    // The parameter hides the member and has been moved from, so the size must be read through
    // this.
    candidates.reserve(this->typeList.size());
}

void FlyGoldSystem::OnInit() {
    flyGoldData = GetModel<FlyGoldData>();
    if (!engine::Scene::Current()) {
        LogTool::WarnLog(this, "no scene is running, so the flying rewards are not stepped");
        return;
    }
    GameManager::Instance().ICanUpdateList.push_back(this);
}

void FlyGoldSystem::OnUpdate() {
    // A pause keeps the time already counted: after 40 seconds, 20 more are needed once the timer
    // resumes.
    if (!FlyInterface->IsFlyStart() || flyGoldData->CurrentType.Value() != FlyRewardType::None) return;
    currentTime += engine::Time::DeltaTime();
    if (currentTime < FLYITEMTIME) return;
    // Cleared before the draw, so a draw that finds no payable kind also waits a full interval
    // before the next try.
    currentTime = 0.0f;
    RandomShowFlyReward();
}

bool FlyGoldSystem::IsBoardFull() const {
    return !compoundFlyInterface || compoundFlyInterface->IsIteMax();
}

bool FlyGoldSystem::CanPay(FlyRewardType type) const {
    // A Coin is worth rate times seconds, so with no income it would pay 0.
    if (type == FlyRewardType::Coin) return GetModel<ProduceSecModule>()->ProduceSpeedSec() != 0.0;
    if (type == FlyRewardType::AddItem) return !IsBoardFull();
    const Buff::BuffType buff = BuffOf(type);
    return buff == Buff::BuffType::None || !GetSystem<Buff::BuffSystem>()->CheckBuffIsActive(buff);
}

void FlyGoldSystem::RandomShowFlyReward() {
    candidates.clear();
    std::copy_if(typeList.begin(), typeList.end(), std::back_inserter(candidates),
                 [this](FlyRewardType type) { return CanPay(type); });
    if (candidates.empty()) return;
    SetFlyInfo(candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))]);
}

void FlyGoldSystem::SetFlyInfo(FlyRewardType type) {
    const FlyRewardType current = flyGoldData->CurrentType.Value();
    if (current != FlyRewardType::None) {
        LogTool::WarnLog(this, engine::Format("now has type:{0} flying", EnumName(current)));
        return;
    }
    // Callers can come here without the draw's filter, so board room is tested again; income and
    // running buffs are not.
    if (type == FlyRewardType::AddItem && IsBoardFull()) return;
    // The value is fixed before the change is told, so the views that start on it read this reward's value.
    flyGoldData->Reward = GetRewardValue(type);
    flyGoldData->CurrentType.SetValue(type);
}

double FlyGoldSystem::GetRewardValue(FlyRewardType type) const {
    if (type != FlyRewardType::Coin) return 0.0;
    // At 4 gold per second and an interface time of 120 seconds, the Coin is worth 480.
    return GetModel<ProduceSecModule>()->ProduceSpeedSec() *
           static_cast<double>(FlyInterface->GetFlyBuffTime(FlyRewardType::Coin));
}

}  // namespace ringmerge::FlyGold
