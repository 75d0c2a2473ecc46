// Writing a benchmark's board into the store.
#include "BoardSave.h"

#include "game/config/ConfigManager.h"
#include "game/core/App.h"
#include "game/world/CompoundModule.h"

namespace ringmerge {

// Sets the values on the model of a freshly reset App, then resets App again and empties the
// config dict, so neither is left as this call used it.
void WriteBoard(const BoardSave& board) {
    ConfigManager::Instance().LoadConfig();
    App::Reset();
    CompoundModule& model = *App::Instance().GetModel<CompoundModule>();
    // Levels start at 1 but the array at 0, so level 8 reads units[7]; ItemMaxLevel must not
    // exceed the array's 8 entries.
    for (int level = 1; level <= CompoundModule::ItemMaxLevel; ++level)
        model.Item(level).SetValue(board.units[static_cast<size_t>(level - 1)]);
    model.CurrentCapacityData.SetValue(board.capacityLevel);
    model.ExpandLevelData.SetValue(board.expandLevel);
    model.CurrentBuildCountData.SetValue(board.deliveredToSite);
    // Derived from expandLevel: 0 stores false, 1 stores true.
    model.IsBuilded.SetValue(board.expandLevel > 0);
    model.GeneratorCountData.SetValue(board.unitsBought);
    model.CompoundCountData.SetValue(board.merges);
    model.IncomeCountData.SetValue(board.incomeLevel);
    model.MaxCompoundID.SetValue(board.highestLevel);
    App::Reset();
    ConfigManager::Instance().dict.clear();
}

}  // namespace ringmerge
