// Every configuration table of the run, by its class name: all loaded at once from the assets under "Config" (the
// file name names the table: Config/ItemConfig.json is the ItemConfig), or one on demand when first asked for.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"
#include "engine/resources/FieldReader.h"
#include "engine/resources/JsonAsset.h"
#include "engine/resources/Resources.h"
#include "game/config/ConfigTable.h"
#include "game/core/Singleton.h"
#include "game/core/TypeName.h"

namespace ringmerge {

class General;

class ConfigManager : public Singleton<ConfigManager> {
public:
    // By the table's full class name; a table is never replaced once here.
    std::map<std::string, std::unique_ptr<ConfigTable>, std::less<>> dict;

    // Loads every table under "Config" that is not loaded yet; the first asset of a table type wins.
    void LoadConfig();
    // The table of type T, loaded from "Config/<short name>" when it is not yet; null, with a warning and an
    // error, when there is no valid asset for it.
    template <typename T>
    T* GetConfig();
    General* general();

    // Lets LoadConfig build T from the assets named after T's class. The tables of this folder are known from the
    // start; the pool tables of the world are added by RegisterGameTypes.
    template <typename T>
    void RegisterTable() {
        tableTypes.insert_or_assign(std::string(TypeName<T>()), &Build<T>);
    }
    // The registered tables that are not loaded, by their short names ("ItemConfig").
    std::vector<std::string_view> MissingTables() const;
    // Forgets every loaded table, so that the next access loads again: tests and benchmarks start cold from here.
    // Pools and templates are scene nodes and stay with their scene.
    void Unload() { dict.clear(); }

private:
    friend class Singleton<ConfigManager>;
    ConfigManager();

    using Factory = std::unique_ptr<ConfigTable> (*)(const engine::JsonAsset&);

    // The table read from the asset with its lookups built; null when a field is malformed (each is logged).
    template <typename T>
    static std::unique_ptr<ConfigTable> Build(const engine::JsonAsset& asset) {
        auto table = std::make_unique<T>();
        if (!engine::FieldReader(asset).Read(*table)) return nullptr;
        table->InitDict();
        return table;
    }
    // The part of a dotted name between its first and second "."; the name itself when it has none.
    static std::string_view ShortName(std::string_view name);

    std::map<std::string, Factory, std::less<>> tableTypes;
};

template <typename T>
T* ConfigManager::GetConfig() {
    const std::string_view name = TypeName<T>();
    if (const auto found = dict.find(name); found != dict.end()) return static_cast<T*>(found->second.get());
    engine::Log::Warning("资源没有被加载:" + std::string(name));
    const std::string shortName(ShortName(name));
    if (const engine::JsonAsset* asset = engine::Resources::LoadJson("Config/" + shortName))
        if (std::unique_ptr<ConfigTable> table = Build<T>(*asset)) {
            const auto [entry, added] = dict.try_emplace(shortName, std::move(table));
            if (added) return static_cast<T*>(entry->second.get());
        }
    engine::Log::Error("获取配置发生错误 没有找到此配置:" + shortName);
    return nullptr;
}

}  // namespace ringmerge
