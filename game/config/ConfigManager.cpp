// Loading the tables, and the game's table types.
#include "game/config/ConfigManager.h"

#include <utility>
#include <vector>

#include "engine/text/Format.h"
#include "game/config/EffectConfig.h"
#include "game/config/General.h"
#include "game/config/LanguageConfig.h"
#include "game/config/SpinConfig.h"
#include "game/config/SpriteConfig.h"
#include "game/config/StoreConfig.h"
#include "game/config/WindowConfigs.h"

namespace ringmerge {

// Turns JSON assets into tables by matching each asset's name against a map of registered
// factories, which the constructor fills for this folder's types. A bulk load first builds the
// matching tables, then moves them into the dictionary that lookups share. The missing list holds
// the registered names which that dictionary lacks.
ConfigManager::ConfigManager() {
    RegisterTable<General>();
    RegisterTable<LauchConfig>();
    RegisterTable<UIConfig>();
    RegisterTable<SpriteConfig>();
    RegisterTable<LanguageConfig>();
    RegisterTable<SpinConfig>();
    RegisterTable<StoreConfig>();
    RegisterTable<EffectConfig>();
}

General* ConfigManager::general() {
    return GetConfig<General>();
}

void ConfigManager::LoadConfig() {
    // The names view keys of tableTypes, whose map entries stay put, so they remain valid until
    // the tables are stored.
    std::vector<std::pair<std::string_view, std::unique_ptr<ConfigTable>>> loaded;
    for (const engine::JsonAsset* asset : engine::Resources::LoadAll("Config")) {
        const auto type = tableTypes.find(asset->Name());
        if (type != tableTypes.end() && dict.contains(type->first)) continue;
        if (type == tableTypes.end()) {
            engine::Log::Warning(asset->File() + ": no configuration table is named " + std::string(asset->Name()));
            continue;
        }
        // A malformed asset gives null and is left out, so it is not counted below.
        if (std::unique_ptr<ConfigTable> table = type->second(*asset))
            loaded.emplace_back(type->first, std::move(table));
    }
    engine::Log::Info(engine::Format("加载到{0}个配置", loaded.size()));
    // Two new assets of one type are both built and counted; try_emplace keeps the first, and the
    // second dies with `loaded`.
    for (auto& [name, table] : loaded)
        dict.try_emplace(std::string(name), std::move(table));
}

std::vector<std::string_view> ConfigManager::MissingTables() const {
    std::vector<std::string_view> missing;
    for (const auto& [name, factory] : tableTypes)
        if (!dict.contains(name)) missing.push_back(ShortName(name));
    return missing;
}

std::string_view ConfigManager::ShortName(std::string_view name) {
    const size_t first = name.find('.');
    if (first == std::string_view::npos) return name;
    const size_t second = name.find('.', first + 1);
    // In "a.bc.d" the dots are at 1 and 4, so 4 - 1 - 1 = 2 characters from index 2 give "bc".
    return name.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
}

}  // namespace ringmerge
