// What the configuration manager holds of every table asset: built from its JSON asset, then its lookups prepared;
// and the helpers the tables share for their keys and their missing-key error.
#pragma once

#include <string>
#include <vector>

#include "engine/text/Format.h"

namespace engine {
class FieldReader;
}

namespace ringmerge {

class ConfigTable {
public:
    virtual ~ConfigTable() = default;

    virtual void ReadFields(const engine::FieldReader& fields) = 0;
    // Builds the lookups once the fields are read; a table without rows has none.
    virtual void InitDict() {}
};

// "<table's full class name>:没有找到此值:<key>" on the engine's error log.
void LogMissingKey(const ConfigTable& table, const engine::FormatArg& key);

// The pool key of a key list: its integers joined by "_" ([2, 5] is "2_5").
std::string JoinKey(const std::vector<int>& keyList);

}  // namespace ringmerge
