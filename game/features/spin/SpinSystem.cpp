// Rolling the wheel and valuing its segments.
#include "game/features/spin/SpinSystem.h"

#include <cmath>

#include "engine/random/Random.h"
#include "game/config/ConfigManager.h"
#include "game/config/SpinConfig.h"
#include "game/economy/GoldSource.h"
#include "game/economy/PrizeCommands.h"
#include "game/economy/ProduceSecModule.h"
#include "game/features/spin/SpinModule.h"

namespace ringmerge {
namespace {

// The segment of the tutorial's free spin.
constexpr int FreeSpinRoleID = 2;

}  // namespace

void SpinSystem::OnInit() {
    guideSystem = std::make_unique<SpinGuideSystem>(*GetModel<SpinGuideModule>());
}

// The free branch returns before the table and the count are read, so it works with no spins left.
void SpinStartPlayCommand::OnExecute(bool free) {
    if (free) {
        SendEvent(SpinResult{FreeSpinRoleID});
        return;
    }
    const SpinConfig* table = ConfigManager::Instance().GetConfig<SpinConfig>();
    if (!table || table->tableList.empty()) return;
    // The upper bound is exclusive: with 8 rows the draw gives 1 to 8. Row keys must therefore run
    // from 1 without gaps, or a roll could name a segment the table lacks.
    const int roleID = engine::Random::Range(1, static_cast<int>(table->tableList.size()) + 1);
    BindableProperty<int>& spinsLeft = GetModel<SpinModule>()->AdPlayCountData;
    if (spinsLeft.Value() <= 0) return;
    // Lowered before the event goes out, so listeners of the result already read the new count.
    spinsLeft.SetValue(spinsLeft.Value() - 1);
    SendEvent(SpinResult{roleID});
}

PrizeStruct Query_SpinReward::OnDo(int rollID) {
    const SpinConfig* table = ConfigManager::Instance().GetConfig<SpinConfig>();
    const SpinInfo* row = table ? table->GetConfigInfoByKey(rollID) : nullptr;
    if (!row) return {};
    switch (row->RewardEnum) {
        case PrizeType::Earnings:
            // At 2.5 gold per second, a value of 5 gives 12.5, floored to 12. The prize becomes
            // Gold because Earnings is no currency that can be added to.
            return {std::floor(GetModel<ProduceSecModule>()->ProduceSpeedSec() * row->RewardValue), PrizeType::Gold};
        case PrizeType::Diamond:
            return {static_cast<double>(row->RewardValue), PrizeType::Diamond};
        default:
            return {};
    }
}

void PaySpinRewardCommand::OnExecute(int rollID) {
    const GoldSourceScope wheel(GoldSource::Wheel);
    // The reward is valued here and not at the roll, so a change of income while the wheel turns
    // counts.
    SendParameterCommand<PlayerInfo::ChangePrizeCommand>(SendQueryFromPool<Query_SpinReward>(rollID), true);
}

}  // namespace ringmerge
