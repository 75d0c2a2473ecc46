// The tracked buffs, each an end time on the local wall clock stored under "buff_<type name>", so that a buff keeps
// running while the game is closed. A buff is active while the clock is before its end; nothing resets an end.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "game/core/BindableProperty.h"
#include "game/core/IModel.h"
#include "game/types/BuffType.h"

namespace ringmerge {
class StorageLongData;
}

namespace ringmerge::Buff {

class BuffModuleInfo {
public:
    // Loads the end time silently and writes every later change back.
    BuffModuleInfo(BuffType type, const IBuffInterface& buffInterface, StorageLongData& storage);
    BuffModuleInfo(const BuffModuleInfo&) = delete;
    BuffModuleInfo& operator=(const BuffModuleInfo&) = delete;

    const BuffType type;
    const IBuffInterface* const buffInterface;
    // Local wall-clock ticks; 0 when the buff was never active.
    BindableProperty<int64_t> endTimeInfo;

    int64_t BuffEndTime() const { return endTimeInfo.Value(); }
    float GetBuffRatio() const { return buffInterface->GetBuffRatio(type); }
};

class BuffModule : public AbstractModel {
public:
    BuffModule(const IBuffInterface& buffInterface, std::vector<BuffType> buffList);

    const std::vector<BuffType> buffList;
    const IBuffInterface* const buffInterface;

    // The info of a tracked type; an untracked one is warned about and answered with nullptr.
    BuffModuleInfo* GetBuffInfoByType(BuffType type);
    // 0 for an untracked type.
    float GetBuffRatio(BuffType type);

protected:
    void OnInit() override;

private:
    std::map<BuffType, BuffModuleInfo> dict;
    // The tracked infos of the named types by type value, for the look-ups of every frame; null for an untracked
    // type. Other values are looked up in the map.
    std::array<BuffModuleInfo*, static_cast<size_t>(BuffType::AddHealRecovery) + 1> byType{};
};

}  // namespace ringmerge::Buff
