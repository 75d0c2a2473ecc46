// A table of rows: the rows in authored order ("tableList" in the asset) and the rows by int key, the first row of
// a key winning. Rows are held by address, so the list never changes once the table is loaded.
#pragma once

#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/resources/FieldReader.h"
#include "game/config/BaseConfig.h"
#include "game/config/ConfigTable.h"

namespace ringmerge {

template <typename T>
class BaseConfigurationTable : public ConfigTable {
    static_assert(std::is_base_of_v<BaseConfig, T>, "table rows derive from BaseConfig");

public:
    std::vector<T> tableList;
    std::unordered_map<int, const T*> tableDict;

    void ReadFields(const engine::FieldReader& fields) override { fields.Get("tableList", tableList); }
    void InitDict() override {
        for (const T& row : tableList)
            tableDict.try_emplace(row.GetKey(), &row);
    }
    // The row of `key`; null, with an error, when there is none.
    virtual const T* GetConfigInfoByKey(int key) const {
        if (const auto found = tableDict.find(key); found != tableDict.end()) return found->second;
        LogMissingKey(*this, key);
        return nullptr;
    }
};

}  // namespace ringmerge
