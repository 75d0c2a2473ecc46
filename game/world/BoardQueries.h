// Every price and gameplay number of the merge world, one query class each, read through the pooled query send.
// Prices grow by closed formulas from the board's counters; capacity price, producer hit points, material need and
// load limit come from fixed tables; fire interval and running speed move linearly with the capacity level.
#pragma once

#include <array>

#include "game/core/AbstractQuery.h"

namespace ringmerge {

class CompoundModule;

// A table entry for an index the callers keep in range; an index outside it is logged and the nearest end is used.
template <typename T, size_t N>
T TableEntry(const std::array<T, N>& table, int index, const char* tableName);

class Query_GeneraItemCost : public AbstractQuery<double> {
protected:
    double OnDo() override;
};

class Query_CompoundCost : public AbstractQuery<double> {
protected:
    double OnDo() override;
};

class Query_IncomeCost : public AbstractQuery<double> {
protected:
    double OnDo() override;
};

class Query_IncomeRatio : public AbstractQuery<float> {
public:
    // The ratio at an income level: 1.0 at level 1, 0.1 more for each level above.
    static float At(int incomeLevel) { return static_cast<float>(incomeLevel - 1) * 0.1f + 1.0f; }

protected:
    float OnDo() override;
};

class Query_AddCapacityCost : public AbstractQuery<double> {
public:
    static constexpr std::array<int, 9> UpgradeCostList{1000,    8000,    36000,    144000,  432000,
                                                        1000000, 4000000, 15000000, 55000000};

protected:
    double OnDo() override;
};

class Query_ProduceHpValue : public AbstractQuery<float> {
public:
    // Level 8 is authored below level 7.
    static constexpr std::array<float, 10> ProduceHpList{12, 42, 144, 504, 1764, 6174, 21600, 75600, 26400, 924000};

protected:
    float OnDo() override;
};

class Query_ExpandNeedCount : public AbstractQuery<int, int> {
public:
    static constexpr std::array<int, 10> ExpandNeedList{500, 700, 1000, 1400, 1900, 2500, 3200, 4000, 4900, 6000};

protected:
    int OnDo(int zIndex) override;
};

class Query_CapacityMaxValue : public AbstractQuery<int> {
public:
    static constexpr std::array<int, 10> CapacityMaxList{50, 70, 100, 140, 190, 250, 320, 400, 490, 600};

protected:
    int OnDo() override;
};

class Query_ItemAttackValue : public AbstractQuery<float, int> {
protected:
    float OnDo(int parameter) override;
};

class Query_AttackInterval : public AbstractQuery<float> {
public:
    // Seconds between two shots of a unit at a capacity level, buffs aside.
    static float At(int capacityLevel) { return 1.0f - 0.025f * static_cast<float>(capacityLevel); }

protected:
    float OnDo() override;
};

class Query_MoveSpeed : public AbstractQuery<float> {
public:
    static constexpr float InitSpeed = 10.0f;

protected:
    float OnDo() override;
};

class Query_GoldRatio : public AbstractQuery<float> {
protected:
    float OnDo() override;
};

}  // namespace ringmerge
