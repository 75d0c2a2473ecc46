// The game's answers: the income rate in the board's own precision, the buff strengths, the flying rewards.
#include "game/wiring/GameAnswers.h"

#include "engine/scene/Node.h"
#include "game/config/ConfigManager.h"
#include "game/world/BoardQueries.h"
#include "game/world/CompoundModule.h"
#include "game/world/CompoundSystem.h"
#include "game/world/PoolTables.h"

namespace ringmerge {

// In single precision, widened at the end: sum of attack × count over the levels, divided by 62.5 / k with
// k = (capacity × 0.05 + 1) × 10. Neither buffs nor the income level enter it.
double GameAnswers::ProduceSpeedSec(ProduceSecModule&) {
    const CompoundModule& board = *GetArchitecture()->GetModel<CompoundModule>();
    float sum = 0.0f;
    for (int level = 1; level <= CompoundModule::ItemMaxLevel; ++level)
        sum += GetArchitecture()->SendQueryFromPool<Query_ItemAttackValue>(level) * static_cast<float>(board.Item(level).Value());
    return ProduceSecModule::RateOf(sum, board.CurrentCapacityData.Value());
}

float GameAnswers::GetBuffRatio(Buff::BuffType type) const {
    return type == Buff::BuffType::Speed ? 0.25f : 1.0f;
}

float GameAnswers::GetFlyBuffTime(FlyRewardType type) {
    switch (type) {
        case FlyRewardType::Coin:
        case FlyRewardType::AutoCollect:
        case FlyRewardType::Boost:
        case FlyRewardType::Speed:
            return 60.0f;
        default:
            return 0.0f;
    }
}

bool GameAnswers::IsIteMax() {
    return GetArchitecture()->GetSystem<CompoundSystem>()->IsFull();
}

bool GameAnswers::AddMaxItem() {
    return GetArchitecture()->GetSystem<CompoundSystem>()->AddMaxItem();
}

engine::Node* GameAnswers::GetAddItem(engine::Node* parent) {
    ItemConfig* items = ConfigManager::Instance().GetConfig<ItemConfig>();
    ItemComponent* item = items ? items->GetNode(parent, GetArchitecture()->GetModel<CompoundModule>()->MaxCompoundID.Value()) : nullptr;
    return item ? &item->GetNode() : nullptr;
}

void GameAnswers::RecycleAddItem(engine::Node& node) {
    if (ItemConfig* items = ConfigManager::Instance().GetConfig<ItemConfig>()) items->RecycleNode(node);
}

}  // namespace ringmerge
