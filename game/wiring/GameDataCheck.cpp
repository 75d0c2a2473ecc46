// Checking the assets folder, the tables and the templates through the readers the game uses, in a scene of its own.
#include "game/wiring/GameDataCheck.h"

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/files/FileKind.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "engine/text/Format.h"
#include "game/wiring/GameTypes.h"
#include "game/config/ConfigManager.h"

namespace ringmerge {
namespace {

// The folders whose assets are templates.
constexpr std::string_view TemplateFolders[] = {"Prefabs/", "UI/", "Scenes/"};

// The folder names keep their slash, so "UI/Shop" matches and "UIShop" does not. A path shorter
// than the folder name yields a shorter substring and simply fails to match.
bool IsTemplatePath(std::string_view path) {
    for (std::string_view folder : TemplateFolders)
        if (path.substr(0, folder.size()) == folder) return true;
    return false;
}

// Tables name templates by resource path, in any field: every such string in a table's JSON.
void CollectTemplatePaths(const nlohmann::json& value, std::set<std::string, std::less<>>& paths) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (IsTemplatePath(text)) paths.insert(text);
    } else if (value.is_structured()) {
        // Arrays and objects are walked alike. For an object the loop yields the values and not
        // the keys, so a key that looks like a path is not collected.
        for (const nlohmann::json& item : value)
            CollectTemplatePaths(item, paths);
    }
}

// Only an absent file is reported here; one of another kind (a folder, a FIFO) was reported when it was read.
bool Missing(const std::filesystem::path& file) {
    return engine::KindOfFile(file).Missing();
}

// Counts the errors logged while it lives, passing every message on.
class ErrorCount {
public:
    // SetSink hands back the sink it replaces, which is kept both for passing messages on and for
    // the destructor to put back. Counters must therefore end in the reverse order of their
    // creation, as locals do.
    ErrorCount()
        : previous(engine::Log::SetSink([this](engine::LogLevel level, std::string_view message) {
              if (level == engine::LogLevel::Error) ++count;
              previous(level, message);
          })) {}
    ~ErrorCount() { engine::Log::SetSink(std::move(previous)); }
    // The installed sink holds this object's address, and the destructor restores the old sink, so
    // a copy would restore it a second time.
    ErrorCount(const ErrorCount&) = delete;
    ErrorCount& operator=(const ErrorCount&) = delete;
    int Count() const { return count; }

private:
    engine::Log::Sink previous;
    int count = 0;
};

}  // namespace

int CheckGameData() {
    const std::filesystem::path& root = engine::Resources::Root();
    if (std::error_code error; !std::filesystem::is_directory(root, error)) {
        engine::Log::Error(engine::Format(
            "The assets folder {0} was not found. Set RINGMERGE_ASSETS to the game's assets folder, or install the "
            "game again.",
            root.string()));
        return 1;
    }
    ErrorCount errors;
    std::set<std::string, std::less<>> required{"Scenes/Main"};
    for (const engine::JsonAsset* asset : engine::Resources::LoadAll("Config"))
        CollectTemplatePaths(asset->Root(), required);

    RegisterGameTypes();
    ConfigManager& tables = ConfigManager::Instance();
    tables.LoadConfig();
    // A table that is there but malformed has told its faults already.
    for (std::string_view name : tables.MissingTables())
        if (const std::filesystem::path file = root / "Config" / (std::string(name) + ".json"); Missing(file))
            engine::Log::Error(engine::Format("{0}: the table {1} is missing. Put the game's Config/{1}.json back.",
                                              file.string(), name));
    tables.Unload();

    engine::Scene scratch;
    for (std::string_view folder : TemplateFolders)
        for (const engine::JsonAsset* asset : engine::Resources::LoadAll(folder.substr(0, folder.size() - 1))) {
            required.erase(asset->Path());
            engine::CheckTemplate(*asset, scratch);
        }
    for (const std::string& path : required)
        if (const std::filesystem::path file = root / (path + ".json"); Missing(file))
            engine::Log::Error(engine::Format(
                "{0}: the template {1} is missing, but a table or the start names it. Put the game's {1}.json back.",
                file.string(), path));
    return errors.Count();
}

}  // namespace ringmerge
