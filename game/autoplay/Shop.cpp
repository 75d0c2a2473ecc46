// Each purchase's gain: the gold per second of the board the purchase would leave, from its units' attacks, their fire
// interval and the gold ratio.
#include "game/autoplay/Shop.h"

#include <algorithm>

#include "game/core/App.h"
#include "game/economy/GoldModule.h"
#include "game/features/flygold/FlyGoldSystem.h"
#include "game/world/BoardQueries.h"
#include "game/world/CompoundModule.h"
#include "game/world/CompoundSystem.h"

namespace ringmerge {
namespace {

// The board as its gold flow sees it, with the purchases' changes applied on a copy.
struct Board {
    float attackSum = 0.0f;
    int capacityLevel = 0;
    int incomeLevel = 1;

    double Income() const {
        return static_cast<double>(attackSum) / static_cast<double>(Query_AttackInterval::At(capacityLevel)) *
               static_cast<double>(Query_IncomeRatio::At(incomeLevel));
    }
};

using Attacks = std::array<float, CompoundModule::ItemMaxLevel + 1>;

// Each capacity level raises the unit limit by two.
constexpr int UnitsPerCapacityLevel = 2;

// What one unit above the highest level reached takes from the board: the board after it, the merges and the level-1
// units to buy.
struct Climb {
    Board after;
    int merges = 1;
    int units = 0;
};

// From the highest level down, each level gives what it holds and merges make the rest from the level below.
Climb ClimbFrom(const CompoundModule& module, const Attacks& attack, const Board& now, int top) {
    Climb climb{now};
    int wanted = CompoundModule::CompoundCount;
    for (int level = top; level >= 1; --level) {
        const int used = std::min(wanted, module.Item(level).Value());
        climb.after.attackSum -= attack[static_cast<size_t>(level)] * static_cast<float>(used);
        const int missing = wanted - used;
        if (level == 1) {
            climb.units = missing;
            break;
        }
        climb.merges += missing;
        wanted = missing * CompoundModule::CompoundCount;
    }
    climb.after.attackSum += attack[static_cast<size_t>(top + 1)];
    return climb;
}

// The units of the highest level that flying rewards grant over Shop::RewardHorizon.
float UnitRewards(App& app) {
    const FlyGold::FlyGoldSystem& rewards = *app.GetSystem<FlyGold::FlyGoldSystem>();
    const auto units = static_cast<double>(std::count(rewards.typeList.begin(), rewards.typeList.end(), FlyRewardType::AddItem));
    const auto kinds = static_cast<double>(std::max<size_t>(rewards.typeList.size(), 1));
    return static_cast<float>(Shop::RewardHorizon / FlyGold::FlyGoldSystem::FLYITEMTIME * units / kinds);
}

// The merges that follow a merge at `from`: each unit it makes completes three of its level, up to the top level.
int ChainAfter(const CompoundModule& module, int from) {
    int chain = 0;
    for (int level = from + 1; level < CompoundModule::ItemMaxLevel; ++level) {
        if (module.Item(level).Value() + 1 < CompoundModule::CompoundCount) break;
        ++chain;
    }
    return chain;
}

}  // namespace

Shop Shop::Read(App& app, ShopSight sight) {
    const bool advertsReady = sight.advertsReady;
    const CompoundModule& module = *app.GetModel<CompoundModule>();
    const CompoundSystem& system = *app.GetSystem<CompoundSystem>();
    Attacks attack{};
    Board now{0.0f, module.CurrentCapacityData.Value(), module.IncomeCountData.Value()};
    for (int level = 1; level <= CompoundModule::ItemMaxLevel; ++level) {
        attack[static_cast<size_t>(level)] = app.SendQueryFromPool<Query_ItemAttackValue>(level);
        now.attackSum += attack[static_cast<size_t>(level)] * static_cast<float>(module.Item(level).Value());
    }
    Shop shop;
    shop.gold = app.GetModel<PlayerInfo::GoldModule>()->Gold.Value();
    shop.income = now.Income();
    const int top = module.MaxCompoundID.Value();
    shop.freeSlots = system.GetItemMaxCount() - module.ItemCount();
    shop.reservedSlots = advertsReady && top >= ReserveFromLevel ? 1 : 0;
    shop.unitMakesMerge = module.Item(1).Value() + 1 == CompoundModule::CompoundCount;
    const bool full = shop.freeSlots <= shop.reservedSlots;
    const double unitPrice = app.SendQueryFromPool<Query_GeneraItemCost>();
    // The price and gain of `units` new level-1 units on `board`, which has room for them.
    const auto makeRoom = [&](Offer& offer, Board board, int units) {
        if (!full || units <= 0) return;
        const double before = board.Income();
        board.attackSum += attack[1] * static_cast<float>(units);
        offer.followPrice += unitPrice * units;
        offer.followGain += board.Income() - before;
    };

    Offer& unit = shop[Purchase::Unit];
    unit.open = !system.IsFull();
    unit.price = unitPrice;
    Board withUnit = now;
    withUnit.attackSum += attack[1];
    unit.gain = withUnit.Income() - shop.income;

    const int merged = system.CompoundItemID();
    Offer& merge = shop[Purchase::Merge];
    merge.open = merged > 0;
    if (merge.open) {
        merge.price = app.SendQueryFromPool<Query_CompoundCost>();
        const int chain = ChainAfter(module, merged);
        Board after = now;
        for (int level = merged; level <= merged + chain; ++level) {
            const size_t from = static_cast<size_t>(level);
            after.attackSum += attack[from + 1] - static_cast<float>(CompoundModule::CompoundCount) * attack[from];
        }
        const int reached = merged + chain + 1;
        const bool announced = advertsReady && reached > top;
        if (announced) after.attackSum += attack[static_cast<size_t>(reached)];
        merge.gain = after.Income() - shop.income;
        merge.followPrice = chain * merge.price;
        makeRoom(merge, after, (CompoundModule::CompoundCount - 1) * (chain + 1) - (announced ? 1 : 0));
    }

    if (top < CompoundModule::ItemMaxLevel) {
        const Climb climb = ClimbFrom(module, attack, now, top);
        Board after = climb.after;
        const float reached = attack[static_cast<size_t>(top + 1)];
        if (advertsReady) after.attackSum += reached + (reached - attack[static_cast<size_t>(top)]) * UnitRewards(app);
        shop.climb.open = merge.open || unit.open;
        shop.climb.price = merge.open ? merge.price : unitPrice;
        shop.climb.gain = after.Income() - shop.income;
        const double mergePrice = merge.open ? merge.price : app.SendQueryFromPool<Query_CompoundCost>();
        shop.climb.followPrice = climb.merges * mergePrice + climb.units * unitPrice - shop.climb.price;
    }

    Offer& capacity = shop[Purchase::Capacity];
    capacity.open = system.CanRaiseCapacity();
    if (capacity.open) {
        capacity.price = app.SendQueryFromPool<Query_AddCapacityCost>();
        Board after = now;
        ++after.capacityLevel;
        capacity.gain = after.Income() - shop.income;
        // Most of the gold comes as materials, which a full load leaves on the track: a higher load limit carries
        // that much more of them.
        if (sight.haulLimited) {
            const double loads = static_cast<double>(Query_CapacityMaxValue::CapacityMaxList[static_cast<size_t>(
                                     after.capacityLevel)]) /
                                 Query_CapacityMaxValue::CapacityMaxList[static_cast<size_t>(now.capacityLevel)];
            capacity.gain = std::max(capacity.gain, shop.income * (loads - 1.0));
        }
        makeRoom(capacity, after, UnitsPerCapacityLevel);
    }

    Offer& income = shop[Purchase::Income];
    income.open = true;
    income.price = app.SendQueryFromPool<Query_IncomeCost>();
    Board after = now;
    ++after.incomeLevel;
    income.gain = after.Income() - shop.income;
    return shop;
}

}  // namespace ringmerge
