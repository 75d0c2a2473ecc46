// The assets root and the cache of parsed assets.
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "engine/files/FileKind.h"
#include "engine/log/Log.h"
#include "engine/resources/DataDir.h"
#include "engine/text/Format.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Keeps the choice of assets root and a cache of parsed assets in one process-wide store. LoadJson
// answers from the cache and on a miss has ReadAsset open and parse the file under Root(). LoadAll
// only finds the paths in a folder and passes each through LoadJson, so both share the same cached
// objects. The assets belong to the store: the pointers handed out last until SetRoot clears it.
struct Store {
    std::optional<fs::path> root;
    // By resource path; null for an asset found missing or malformed, so that it is looked at once.
    std::map<std::string, std::unique_ptr<JsonAsset>, std::less<>> assets;
};

Store& TheStore() {
    static Store store;
    return store;
}

fs::path DefaultRoot() {
    if (const char* named = std::getenv("RINGMERGE_ASSETS"); named && *named) return named;
    return DataDir() / "assets";
}

// The root's own folder name and the asset's place in it: "assets/Config/ItemConfig.json".
std::string DisplayFile(const fs::path& root, const fs::path& relative) {
    // A root written with a trailing slash has an empty last part: "/game/assets/" gives "" here,
    // so its parent "/game/assets" is taken and the name becomes "assets".
    fs::path normal = root.lexically_normal();
    if (normal.filename().empty()) normal = normal.parent_path();
    return (normal.filename() / relative).generic_string();
}

// Only a regular file is opened: a FIFO would block the read, and a folder or a device is no asset.
std::unique_ptr<JsonAsset> ReadAsset(std::string_view path) {
    const fs::path relative = fs::path(std::string(path) + ".json");
    const fs::path file = Resources::Root() / relative;
    if (const FileKind found = KindOfFile(file); !found.Regular()) {
        if (!found.Missing())
            Log::Error(Format("{0}: is {1}, not a regular file, so it was not read. Put the game's file back.",
                              DisplayFile(Resources::Root(), relative), found.what));
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    std::string text(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) return nullptr;
    return JsonAsset::Parse(std::string(path), DisplayFile(Resources::Root(), relative), std::move(text));
}

}  // namespace

void Resources::SetRoot(fs::path root) {
    Store& store = TheStore();
    store.root = root.empty() ? std::nullopt : std::optional<fs::path>(std::move(root));
    // The keys are relative to the root, so entries read under the old one, nulls included, would
    // answer for the wrong files.
    store.assets.clear();
}

const fs::path& Resources::Root() {
    Store& store = TheStore();
    if (!store.root) store.root = DefaultRoot();
    return *store.root;
}

const JsonAsset* Resources::LoadJson(std::string_view path) {
    Store& store = TheStore();
    // The hit may be a stored null, which is returned without touching the disk again.
    if (const auto found = store.assets.find(path); found != store.assets.end()) return found->second.get();
    return store.assets.emplace(std::string(path), ReadAsset(path)).first->second.get();
}

std::vector<const JsonAsset*> Resources::LoadAll(std::string_view folder) {
    const fs::path directory = Root() / folder;
    std::vector<std::string> paths;
    std::error_code error;
    // Whatever is named like an asset is one, so that a folder or a FIFO in its place is reported rather than skipped.
    for (fs::recursive_directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() != ".json") continue;
        it.disable_recursion_pending();
        paths.push_back(it->path().lexically_relative(Root()).replace_extension().generic_string());
    }
    std::sort(paths.begin(), paths.end());
    std::vector<const JsonAsset*> assets;
    for (const std::string& path : paths)
        if (const JsonAsset* asset = LoadJson(path)) assets.push_back(asset);
    return assets;
}

}  // namespace engine
