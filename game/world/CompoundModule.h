// The merge board: how many units the player owns at each level 1 to 8 and the four upgrade counters the main window
// sells, each persisted under the board's key prefix; the carried-material count lives only for the run.
#pragma once

#include <array>
#include <string>

#include "game/core/BindableProperty.h"
#include "game/core/IModel.h"

namespace ringmerge {

class CompoundModule : public AbstractModel {
public:
    static constexpr int ItemMaxLevel = 8;
    // The most purchases of one kind a save may hold: their integer price formulas stay far inside the int range.
    static constexpr int MaxPurchaseCount = 10'000'000;
    static constexpr int CompoundCount = 3;

    // Units owned per level; index 0 is level 1. Iterated in level order.
    std::array<BindableProperty<int>, ItemMaxLevel> CompoundDict;
    BindableProperty<int> GeneratorCountData{1};
    BindableProperty<int> CompoundCountData{1};
    BindableProperty<int> IncomeCountData{1};
    BindableProperty<int> ExpandLevelData{0};
    BindableProperty<int> WorldData{1};
    BindableProperty<int> MaxCompoundID{1};
    BindableProperty<int> CurrentCapacityData{0};
    BindableProperty<int> CurrentBuildCountData{0};
    BindableProperty<int> CurrentLoadMaterialCountData{0};
    BindableProperty<bool> IsBuilded{false};

    // The count property of a level from 1 to ItemMaxLevel.
    BindableProperty<int>& Item(int level) { return CompoundDict[static_cast<size_t>(level - 1)]; }
    const BindableProperty<int>& Item(int level) const { return CompoundDict[static_cast<size_t>(level - 1)]; }
    int ItemCount() const;

protected:
    void OnInit() override;
};

}  // namespace ringmerge
