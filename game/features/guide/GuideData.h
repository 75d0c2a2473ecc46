// The persistent state of one guide: the step the player is on and whether the whole guide is finished, stored
// under the guide's key followed by "_GuideType" and "_Complete".
#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "game/core/BindableProperty.h"
#include "game/core/IModel.h"
#include "game/core/UnRegisterEx.h"
#include "game/storage/StorageData.h"
#include "game/storage/StorageEnumData.h"

namespace ringmerge {

// Each concrete guide registers its own model, derived from this one over its step enumeration.
template <typename T>
requires std::is_enum_v<T>
class GuideData : public AbstractModel {
public:
    GuideData(std::string key, T defaultValue) : key(std::move(key)), defaultValue(defaultValue) {}

    // The prefix of the storage keys, and the identity GuideRefreshView names.
    const std::string key;
    // The step of a new player.
    const T defaultValue;

    BindableProperty<T> GuideType;
    // When true no hint is shown, whatever the step.
    BindableProperty<bool> IsComplete;

protected:
    void OnInit() override {
        SetValueAndRegister(GuideType, *GetUtility<StorageEnumData>(), key + "_GuideType", defaultValue);
        SetValueAndRegister(IsComplete, *GetUtility<StorageBoolData>(), key + "_Complete", false);
    }
};

}  // namespace ringmerge
