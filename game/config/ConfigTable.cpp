// The tables' shared key text and missing-key error.
#include "game/config/ConfigTable.h"

#include "engine/log/Log.h"
#include "game/core/TypeName.h"

namespace ringmerge {

// Reports a lookup that found no row and builds underscore-joined pool keys, keeping no state
// between calls.
void LogMissingKey(const ConfigTable& table, const engine::FormatArg& key) {
    std::string message;
    const engine::FormatArg args[] = {engine::FormatArg(DynamicTypeName(table)), engine::FormatArg(key.Text())};
    engine::FormatTo(message, "{0}:没有找到此值:{1}", args, 2);
    engine::Log::Error(message);
}

std::string JoinKey(const std::vector<int>& keyList) {
    std::string key;
    for (size_t i = 0; i < keyList.size(); ++i) {
        // The separator goes before each element but the first, so [7] gives "7" and an empty list
        // gives an empty string.
        if (i > 0) key.push_back('_');
        key += std::to_string(keyList[i]);
    }
    return key;
}

}  // namespace ringmerge
