// Loading and binding the board's persisted properties, in the board's fixed order.
#include "game/world/CompoundModule.h"

#include "engine/text/Format.h"
#include "game/core/App.h"
#include "game/core/UnRegisterEx.h"
#include "game/storage/StorageData.h"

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
    SetValueAndRegister(WorldData, ints, prefix + "_WorldData", 1);
    SetValueAndRegister(GeneratorCountData, ints, prefix + "_GeneratorCountData", 1);
    SetValueAndRegister(CompoundCountData, ints, prefix + "_CompoundCountData", 1);
    SetValueAndRegister(IncomeCountData, ints, prefix + "_IncomeCountData", 1);
    SetValueAndRegister(ExpandLevelData, ints, prefix + "_ExpandLevelData", 0);
    for (int level = 1; level <= ItemMaxLevel; ++level)
        SetValueAndRegister(Item(level), ints, engine::Format("{0}_Item{1}_Count", prefix, level), level == 1 ? 1 : 0);
    SetValueAndRegister(MaxCompoundID, ints, prefix + "_MaxCompoundID", 1);
    SetValueAndRegister(CurrentCapacityData, ints, prefix + "_CurrentCapacityData", 0);
    SetValueAndRegister(CurrentBuildCountData, ints, prefix + "_CurrentBuildCountData", 0);
    SetValueAndRegister(IsBuilded, *GetUtility<StorageBoolData>(), prefix + "_IsBuilded", false);
}

}  // namespace ringmerge
