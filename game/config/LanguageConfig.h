// The game's texts by key, in Chinese and English; the game shows the English ones.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "game/config/BaseStringConfigurationTable.h"

namespace ringmerge {

class LanguageConfigInfo : public BaseConfig {
public:
    std::string key;
    std::string zh;  // never shown
    std::string en;

    int GetKey() const override { return 0; }
    const std::string& StringKey() const { return key; }
    void ReadFields(const engine::FieldReader& fields);
};

class LanguageConfig : public BaseStringConfigurationTable<LanguageConfigInfo> {
public:
    // The English text of `key`; the key itself, with an error and a warning, when it has no row, so that the key
    // shows in place of a translation.
    std::string GetStringContent(std::string_view key) const;
    // The same with {0}, {1}, ... replaced by `args`.
    std::string GetStringContent(std::string_view key, std::span<const std::string> args) const;
};

}  // namespace ringmerge
