// Registration of the game's utilities, models and systems, in that order, and App's answers to them.
#include "game/core/App.h"

#include <memory>

#include "engine/scene/Node.h"
#include "game/config/ConfigManager.h"
#include "game/config/PoolTables.h"
#include "game/economy/BuffModule.h"
#include "game/economy/BuffSystem.h"
#include "game/economy/GoldModule.h"
#include "game/economy/OffLineTimeModule.h"
#include "game/economy/OfflineTimeSystem.h"
#include "game/economy/PlayerSystem.h"
#include "game/features/flygold/FlyGoldData.h"
#include "game/features/flygold/FlyGoldSystem.h"
#include "game/features/spin/SpinGuideModule.h"
#include "game/features/spin/SpinModule.h"
#include "game/features/spin/SpinSystem.h"
#include "game/services/AdvertisingSystem.h"
#include "game/storage/StorageData.h"
#include "game/storage/StorageEnumData.h"
#include "game/storage/SystemData.h"
#include "game/world/BoardQueries.h"
#include "game/world/CompoundModule.h"
#include "game/world/CompoundSystem.h"

namespace ringmerge {

// Assembles the game by registering utilities, then models, then systems, and answers questions
// that the models and systems cannot settle alone. Some of them receive App in their constructors
// for that purpose. The answers hold no state of their own: they read a model, forward to a system
// or go to the item table at the time of the call. They therefore need the member they look up to
// be registered already.
void App::Init() {
    LogTool::Log(this, "Init");
    RegisterUtility(std::make_unique<StorageIntData>());
    RegisterUtility(std::make_unique<StorageBoolData>());
    RegisterUtility(std::make_unique<StorageDoubleData>());
    RegisterUtility(std::make_unique<StorageFloatData>());
    RegisterUtility(std::make_unique<StorageLongData>());
    RegisterUtility(std::make_unique<StorageStringData>());
    RegisterUtility(std::make_unique<StorageEnumData>());

    RegisterModel(std::make_unique<SystemData>());
    RegisterModel(std::make_unique<AdvertisingData>());
    RegisterModel(std::make_unique<PlayerInfo::GoldModule>());
    // Receives App because the rate is worked out in ProduceSpeedSec. That method dereferences
    // CompoundModule, which is registered further down, so the rate must not be asked for before
    // then.
    RegisterModel(std::make_unique<ProduceSecModule>(this));
    RegisterModel(std::make_unique<SpinModule>());
    RegisterModel(std::make_unique<SpinGuideModule>());
    RegisterModel(std::make_unique<CompoundModule>());
    RegisterModel(std::make_unique<Buff::BuffModule>(
        *this, std::vector<Buff::BuffType>{Buff::BuffType::Boost, Buff::BuffType::Speed, Buff::BuffType::AutoCollect}));
    RegisterModel(std::make_unique<FlyGold::FlyGoldData>());
    RegisterModel(std::make_unique<Offline::OffLineTimeModule>());

    RegisterSystem(std::make_unique<AdvertisingSystem>());
    RegisterSystem(std::make_unique<PlayerInfo::PlayerSystem>());
    // GetSystem is dereferenced here, so these two lines must stay below the registration of
    // AdvertisingSystem.
    GetSystem<AdvertisingSystem>()->needPressAdvertising = false;
    GetSystem<AdvertisingSystem>()->needTouchAdvertising = false;
    RegisterSystem(std::make_unique<CompoundSystem>());
    RegisterSystem(std::make_unique<SpinSystem>());
    RegisterSystem(std::make_unique<Buff::BuffSystem>());
    RegisterSystem(std::make_unique<FlyGold::FlyGoldSystem>(
        *this, std::vector<FlyRewardType>{FlyRewardType::Boost, FlyRewardType::Coin, FlyRewardType::Speed,
                                          FlyRewardType::AddItem}));
    RegisterSystem(std::make_unique<Offline::OfflineTimeSystem>());
}

// In single precision, widened at the end: sum of attack × count over the levels, divided by 62.5 / k with
// k = (capacity × 0.05 + 1) × 10. Neither buffs nor the income level enter it.
double App::ProduceSpeedSec(ProduceSecModule&) {
    // Two level 1 items of attack 3 and one level 2 item of attack 5 give a sum of 3 × 2 + 5 × 1 =
    // 11. With capacity 20, k is 20, the divisor is 62.5 / 20 = 3.125 and the rate is 3.52.
    const CompoundModule& board = *GetModel<CompoundModule>();
    float sum = 0.0f;
    for (int level = 1; level <= CompoundModule::ItemMaxLevel; ++level)
        sum += SendQueryFromPool<Query_ItemAttackValue>(level) * static_cast<float>(board.Item(level).Value());
    return ProduceSecModule::RateOf(sum, board.CurrentCapacityData.Value());
}

// Speed gives 0.25; other types give 1, which is neutral as a factor.
float App::GetBuffRatio(Buff::BuffType type) const {
    return type == Buff::BuffType::Speed ? 0.25f : 1.0f;
}

// The four listed types share one duration; the rest, AddItem among them, fall through to 0.
float App::GetFlyBuffTime(FlyRewardType type) {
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

bool App::IsIteMax() {
    return GetSystem<CompoundSystem>()->IsFull();
}

bool App::AddMaxItem() {
    return GetSystem<CompoundSystem>()->AddMaxItem();
}

// Takes a pooled item node for the level currently in MaxCompoundID and passes parent on to the
// pool. The result is null when the item table is absent or yields no node, so callers must check
// it. The node goes back through RecycleAddItem.
engine::Node* App::GetAddItem(engine::Node* parent) {
    ItemConfig* items = ConfigManager::Instance().GetConfig<ItemConfig>();
    ItemComponent* item = items ? items->GetNode(parent, GetModel<CompoundModule>()->MaxCompoundID.Value()) : nullptr;
    return item ? &item->GetNode() : nullptr;
}

// Counterpart of GetAddItem: the node has to come from the item table, since it is returned there.
// Without that table the call does nothing.
void App::RecycleAddItem(engine::Node& node) {
    if (ItemConfig* items = ConfigManager::Instance().GetConfig<ItemConfig>()) items->RecycleNode(node);
}

}  // namespace ringmerge
