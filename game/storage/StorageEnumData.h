// The enumeration storage: one utility for every enumeration, storing a member by its name ("Playing",
// "StartTurn"). A stored name that names no member is rejected in the store and replaced by the default.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/prefs/Prefs.h"
#include "engine/text/Format.h"
#include "game/core/EnumName.h"
#include "game/storage/StorageData.h"

namespace ringmerge {

class StorageEnumData : public StorageStringData {
public:
    using StorageStringData::GetLocalValue;
    using StorageStringData::SetLocalValue;

    // A value that names no member is written as its number, which reads back as the default.
    template <typename T>
    requires std::is_enum_v<T>
    void SetLocalValue(std::string_view saveKey, T value) {
        const std::string_view name = EnumName(value);
        SetLocalValue(saveKey, name.empty() ? engine::Format("{0}", static_cast<long long>(value)) : std::string(name));
    }

    template <typename T>
    requires std::is_enum_v<T> T GetLocalValue(std::string_view saveKey, T defaultValue) {
        const std::string stored = GetLocalValue(saveKey, std::string(EnumName(defaultValue)));
        if (const auto member = EnumParse<T>(stored)) return *member;
        engine::Prefs::Store().Reject(saveKey, "names no member", std::string(EnumName(defaultValue)));
        SetLocalValue(saveKey, defaultValue);
        return defaultValue;
    }
};

}  // namespace ringmerge
