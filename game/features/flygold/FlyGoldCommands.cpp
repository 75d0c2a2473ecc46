// Ending, paying, parking and dropping flying rewards.
#include "game/features/flygold/FlyGoldCommands.h"

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"
#include "game/economy/BuffSystem.h"
#include "game/economy/GoldSource.h"
#include "game/economy/PrizeCommands.h"
#include "game/features/flygold/FlyGoldData.h"
#include "game/features/flygold/FlyGoldSystem.h"

namespace ringmerge::FlyGold {
namespace {

// Takes a flying reward to its end through the shared FlyGoldData: a taken one is paid according
// to its kind, a declined one is parked in the map with an end time and later dropped. Parking
// must run before the finish command sets CurrentType to None, otherwise the reward is valued anew
// at the current income. Reaching the end time removes nothing here; the entry stays until the
// drop command runs.
constexpr int64_t WaitTicks = engine::DateTime::SecondsToTicks(static_cast<double>(FlyGoldData::MainWaitFlyTime));

}  // namespace

void FlyGoldFinishCommand::OnExecute() {
    GetModel<FlyGoldData>()->CurrentType.SetValue(FlyRewardType::None);
}

// The gold comes from the parameter and not from FlyGoldData, so a parked Coin pays its own amount
// even while another offer is current.
void PayFlyRewardCommand::OnExecute(FlyRewardPayout parameter) {
    const FlyGoldSystem& system = *GetSystem<FlyGoldSystem>();
    if (parameter.type == FlyRewardType::Coin) {
        const GoldSourceScope reward(GoldSource::Reward);
        SendParameterCommand<PlayerInfo::ChangeGoldCommand>(PrizeStruct{parameter.reward, PrizeType::Gold}, true);
    } else if (parameter.type == FlyRewardType::AddItem) {
        if (ICompoundFlyInterface* compound = system.CompoundFlyInterface()) compound->AddMaxItem();
    } else if (const Buff::BuffType buff = BuffOf(parameter.type); buff != Buff::BuffType::None) {
        SendParameterCommand<Buff::AddBuffTimeCommand>({buff, system.FlyInterface->GetFlyBuffTime(parameter.type)},
                                                       true);
    }
    SendEvent(parameter);
}

void AddWaitMainFlyGoldCommand::OnExecute(FlyRewardType type) {
    FlyGoldData& data = *GetModel<FlyGoldData>();
    if (data.WaitMainFlyInfoDict.contains(type)) return;
    // The offer being declined keeps the value it fixed when it spawned.
    const double reward =
        data.CurrentType.Value() == type ? data.Reward : GetSystem<FlyGoldSystem>()->GetRewardValue(type);
    auto info = std::make_shared<WaitMainFlyInfo>(type, engine::WallClock::Now() + WaitTicks, reward);
    data.WaitMainFlyInfoDict.emplace(type, info);
    SendEvent(AddWaitMainFlyGoldEvent{std::move(info)});
}

void RemoveWaitMainFlyGoldCommand::OnExecute(FlyRewardType type) {
    FlyGoldData& data = *GetModel<FlyGoldData>();
    const auto found = data.WaitMainFlyInfoDict.find(type);
    if (found == data.WaitMainFlyInfoDict.end()) return;
    // Moved out before the erase, so the entry outlives its map slot and can still be changed and
    // sent.
    const std::shared_ptr<WaitMainFlyInfo> info = std::move(found->second);
    data.WaitMainFlyInfoDict.erase(found);
    // Now minus 15 seconds is past even for an entry parked a moment ago, whose end was still 15
    // seconds ahead.
    info->EndTime = engine::WallClock::Now() - WaitTicks;
    SendEvent(RemoveWaitMainFlyGoldEvent{info});
}

}  // namespace ringmerge::FlyGold
