// Data assets by resource path: "Config/ItemConfig" is the file Config/ItemConfig.json under the assets root, and
// "Config" the folder of such files.
//
// The root is the one set here, else the directory named by the environment variable RINGMERGE_ASSETS, else the
// data folder's assets/ (see DataDir). Assets are parsed once and
// kept. A missing asset is absent (null); a malformed one is reported with its file, line and column and is absent.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/resources/FieldReader.h"
#include "engine/resources/JsonAsset.h"

namespace engine {

class Resources {
public:
    // An empty path goes back to the default choice. Either way the loaded assets are forgotten.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    static const JsonAsset* LoadJson(std::string_view path);
    // Every asset in the folder and its subfolders, ordered by resource path; malformed ones are left out.
    static std::vector<const JsonAsset*> LoadAll(std::string_view folder);
    // A T read from the asset with T::ReadFields; null when the asset is missing or any field is malformed.
    template <typename T>
    static std::unique_ptr<T> Load(std::string_view path);
};

template <typename T>
std::unique_ptr<T> Resources::Load(std::string_view path) {
    const JsonAsset* asset = LoadJson(path);
    if (!asset) return nullptr;
    auto object = std::make_unique<T>();
    if (!FieldReader(*asset).Read(*object)) return nullptr;
    return object;
}

}  // namespace engine
