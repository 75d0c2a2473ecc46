// Loading and binding the board's persisted properties, in the board's fixed order.
#include "game/world/CompoundModule.h"

#include "engine/prefs/Prefs.h"

#include <algorithm>

#include "engine/text/Format.h"
#include "game/core/App.h"
#include "game/core/UnRegisterEx.h"
#include "game/storage/StorageData.h"
#include "game/world/BoardQueries.h"

namespace ringmerge {

int CompoundModule::ItemCount() const {
    int count = 0;
    for (const BindableProperty<int>& level : CompoundDict)
        count += level.Value();
    return count;
}

void CompoundModule::OnInit() {
    StorageIntData& ints = *GetUtility<StorageIntData>();
    const std::string prefix(App::SaveKey);
    // Purchase counters stay far enough below the int range for their price formulas; levels within their tables;
    // unit counts within the largest capacity, so that a save never asks for more units than a board can hold.
    constexpr StoredRange<int> Purchases{1, MaxPurchaseCount};
    const int topExpand = static_cast<int>(Query_ExpandNeedCount::ExpandNeedList.size()) - 1;
    const int topCapacity = static_cast<int>(Query_CapacityMaxValue::CapacityMaxList.size()) - 1;
    const int mostUnits = Query_CapacityMaxValue::CapacityMaxList.back();
    const int mostDelivered = *std::max_element(Query_ExpandNeedCount::ExpandNeedList.begin(),
                                                Query_ExpandNeedCount::ExpandNeedList.end());
    SetValueAndRegister(WorldData, ints, prefix + "_WorldData", 1, Purchases);
    SetValueAndRegister(GeneratorCountData, ints, prefix + "_GeneratorCountData", 1, Purchases);
    SetValueAndRegister(CompoundCountData, ints, prefix + "_CompoundCountData", 1, Purchases);
    SetValueAndRegister(IncomeCountData, ints, prefix + "_IncomeCountData", 1, Purchases);
    SetValueAndRegister(ExpandLevelData, ints, prefix + "_ExpandLevelData", 0, {0, topExpand});
    for (int level = 1; level <= ItemMaxLevel; ++level)
        SetValueAndRegister(Item(level), ints, engine::Format("{0}_Item{1}_Count", prefix, level), level == 1 ? 1 : 0,
                            {0, mostUnits});
    SetValueAndRegister(MaxCompoundID, ints, prefix + "_MaxCompoundID", 1, {1, ItemMaxLevel});
    SetValueAndRegister(CurrentCapacityData, ints, prefix + "_CurrentCapacityData", 0, {0, topCapacity});
    SetValueAndRegister(CurrentBuildCountData, ints, prefix + "_CurrentBuildCountData", 0, {0, mostDelivered});
    // Materials delivered tick up with every unload; the site they complete is an expansion, which is due at once.
    engine::Prefs::Store().PaceKey(prefix + "_CurrentBuildCountData");
    SetValueAndRegister(IsBuilded, *GetUtility<StorageBoolData>(), prefix + "_IsBuilded", false);
}

}  // namespace ringmerge
