// Creating and looking up the tracked buffs.
#include "game/economy/BuffModule.h"

#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "game/core/EnumName.h"
#include "game/core/UnRegisterEx.h"
#include "game/storage/StorageData.h"

namespace ringmerge::Buff {

// Builds one stored end time per listed buff during OnInit and answers look-ups from an array for
// the named types, or from the map for other values. The map owns the infos and the array only
// points into them, so before OnInit every look-up warns and finds nothing.
BuffModuleInfo::BuffModuleInfo(BuffType type, const IBuffInterface& buffInterface, StorageLongData& storage)
    : type(type), buffInterface(&buffInterface) {
    SetValueAndRegister(endTimeInfo, storage, "buff_" + std::string(EnumName(type)), int64_t{0}, StoredTicks);
}

BuffModule::BuffModule(const IBuffInterface& buffInterface, std::vector<BuffType> buffList)
    : buffList(std::move(buffList)), buffInterface(&buffInterface) {}

void BuffModule::OnInit() {
    StorageLongData& storage = *GetUtility<StorageLongData>();
    for (BuffType type : buffList) {
        // Built in place because an info cannot be copied. Map nodes never move, so the address
        // taken here stays valid, and a type listed twice keeps its first info.
        BuffModuleInfo& info = dict.try_emplace(type, type, *buffInterface, storage).first->second;
        if (const auto index = static_cast<size_t>(type); index < byType.size()) byType[index] = &info;
    }
}

BuffModuleInfo* BuffModule::GetBuffInfoByType(BuffType type) {
    if (const auto index = static_cast<size_t>(type); index < byType.size()) {
        if (byType[index]) return byType[index];
    } else if (const auto found = dict.find(type); found != dict.end()) {
        return &found->second;
    }
    engine::Log::Warning(engine::Format("buffType:{0} is not find", EnumName(type)));
    return nullptr;
}

float BuffModule::GetBuffRatio(BuffType type) {
    const BuffModuleInfo* info = GetBuffInfoByType(type);
    return info ? info->GetBuffRatio() : 0.0f;
}

}  // namespace ringmerge::Buff
