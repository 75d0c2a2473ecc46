// Registration of the game's utilities, models and systems, in that order.
#include "game/core/App.h"

#include <memory>

#include "game/storage/StorageData.h"
#include "game/storage/StorageEnumData.h"
#include "game/storage/SystemData.h"

namespace ringmerge {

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
}

}  // namespace ringmerge
