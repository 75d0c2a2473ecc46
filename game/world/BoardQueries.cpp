// The formulas, in the arithmetic the balance was tuned with: single precision where the results are floats, the
// integer parts of the price formulas added as integers (64-bit ones, so that no counter can overflow them).
#include "game/world/BoardQueries.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "game/config/ConfigManager.h"
#include "game/world/PoolTables.h"
#include "game/economy/BuffSystem.h"
#include "game/world/CompoundModule.h"

namespace ringmerge {
namespace {

// The buff's ratio while it runs, else 0.
float ActiveRatio(const Buff::BuffSystem& buffs, Buff::BuffType type) {
    return buffs.CheckBuffIsActive(type) ? buffs.GetBuffRatio(type) : 0.0f;
}

}  // namespace

template <typename T, size_t N>
T TableEntry(const std::array<T, N>& table, int index, const char* tableName) {
    if (index >= 0 && static_cast<size_t>(index) < N) return table[static_cast<size_t>(index)];
    const size_t nearest = index < 0 ? 0 : N - 1;
    engine::Log::Error(
        engine::Format("{0}: index {1} is outside 0..{2}; entry {3} is used", tableName, index, N - 1, nearest));
    return table[nearest];
}

double Query_GeneraItemCost::OnDo() {
    const int g = GetModel<CompoundModule>()->GeneratorCountData.Value();
    const double steps = std::floor(static_cast<float>(g) * 0.25f);
    return std::pow(steps, 2) * 3.0 + static_cast<double>(20 * int64_t{g} + 20);
}

double Query_CompoundCost::OnDo() {
    const int c = GetModel<CompoundModule>()->CompoundCountData.Value();
    return std::pow(static_cast<double>(c), 2) + static_cast<double>(75 * int64_t{c} + 75) - 25.0;
}

double Query_IncomeCost::OnDo() {
    const int i = GetModel<CompoundModule>()->IncomeCountData.Value();
    return std::pow(static_cast<double>(i), 2) * 17.5 + static_cast<double>(20 * int64_t{i} + 20);
}

float Query_IncomeRatio::OnDo() {
    return At(GetModel<CompoundModule>()->IncomeCountData.Value());
}

double Query_AddCapacityCost::OnDo() {
    return TableEntry(UpgradeCostList, GetModel<CompoundModule>()->CurrentCapacityData.Value(), "UpgradeCostList");
}

float Query_ProduceHpValue::OnDo() {
    return TableEntry(ProduceHpList, GetModel<CompoundModule>()->ExpandLevelData.Value(), "ProduceHpList");
}

int Query_ExpandNeedCount::OnDo(int zIndex) {
    return TableEntry(ExpandNeedList, zIndex, "ExpandNeedList");
}

int Query_CapacityMaxValue::OnDo() {
    return TableEntry(CapacityMaxList, GetModel<CompoundModule>()->CurrentCapacityData.Value(), "CapacityMaxList");
}

// The row of the one-element key list [level], whose joined key is the level's decimal text; built on the stack so
// that a shot allocates nothing. A missing table or row is logged there and gives no attack.
float Query_ItemAttackValue::OnDo(int parameter) {
    const ItemConfig* table = ConfigManager::Instance().GetConfig<ItemConfig>();
    if (!table) return 0.0f;
    char key[16];
    const auto end = std::to_chars(key, key + sizeof key, parameter).ptr;
    const ItemConfigInfo* row = table->GetConfigInfoByKey(std::string_view(key, static_cast<size_t>(end - key)));
    return row ? row->Attack : 0.0f;
}

float Query_AttackInterval::OnDo() {
    return At(GetModel<CompoundModule>()->CurrentCapacityData.Value()) -
           ActiveRatio(*GetSystem<Buff::BuffSystem>(), Buff::BuffType::Speed);
}

float Query_MoveSpeed::OnDo() {
    const int c = GetModel<CompoundModule>()->CurrentCapacityData.Value();
    const float speedRatio = ActiveRatio(*GetSystem<Buff::BuffSystem>(), Buff::BuffType::Speed);
    return (1.0f + 0.025f * static_cast<float>(c) + speedRatio) * InitSpeed;
}

float Query_GoldRatio::OnDo() {
    const Buff::BuffSystem& buffs = *GetSystem<Buff::BuffSystem>();
    const float boost =
        buffs.CheckBuffIsActive(Buff::BuffType::Boost) ? 1.0f + buffs.GetBuffRatio(Buff::BuffType::Boost) : 1.0f;
    return SendQueryFromPool<Query_IncomeRatio>() * boost;
}

}  // namespace ringmerge
