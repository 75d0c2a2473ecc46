// A table whose rows are found by a name rather than by int key (sprites, texts): `table_strDict` maps each row's
// StringKey() to the first row of that name, in place of the int dictionary.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "game/config/BaseConfigurationTable.h"

namespace ringmerge {

template <typename T>
class BaseStringConfigurationTable : public BaseConfigurationTable<T> {
public:
    std::map<std::string, const T*, std::less<>> table_strDict;

    void InitDict() override {
        for (const T& row : this->tableList)
            table_strDict.try_emplace(row.StringKey(), &row);
    }

    using BaseConfigurationTable<T>::GetConfigInfoByKey;
    // The row named `key`; null, with an error, when there is none.
    const T* GetConfigInfoByKey(std::string_view key) const {
        if (const auto found = table_strDict.find(key); found != table_strDict.end()) return found->second;
        LogMissingKey(*this, key);
        return nullptr;
    }
};

}  // namespace ringmerge
