// Text lookups.
#include "game/config/LanguageConfig.h"

#include "engine/log/Log.h"
#include "engine/text/Format.h"

namespace ringmerge {

// Reads language rows and resolves a key to its English text, with the key itself as the fallback.
void LanguageConfigInfo::ReadFields(const engine::FieldReader& fields) {
    fields.Get("key", key);
    fields.Optional("zh", zh, std::string());
    fields.Get("en", en);
}

std::string LanguageConfig::GetStringContent(std::string_view key) const {
    if (const LanguageConfigInfo* row = GetConfigInfoByKey(key)) return row->en;
    engine::Log::Warning("not fin key:" + std::string(key));
    return std::string(key);
}

std::string LanguageConfig::GetStringContent(std::string_view key, std::span<const std::string> args) const {
    std::string content;
    // The pattern comes from the plain lookup, so a key without a row is itself formatted with the
    // arguments and returned.
    engine::FormatTo(content, GetStringContent(key), args);
    return content;
}

}  // namespace ringmerge
