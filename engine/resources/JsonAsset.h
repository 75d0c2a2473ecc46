// A parsed JSON asset: its value, where it came from, and where in its text each value starts, so that a reader can
// report a bad field by file, line and column.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class JsonAsset {
public:
    // Parses `text`. A syntax error is logged as "<file>:<line>:<column>: <what is wrong>" and gives null.
    static std::unique_ptr<JsonAsset> Parse(std::string path, std::string file, std::string text);
    ~JsonAsset();
    JsonAsset(const JsonAsset&) = delete;
    JsonAsset& operator=(const JsonAsset&) = delete;

    // The resource path ("Config/ItemConfig"), its last part ("ItemConfig"), and the file as messages show it
    // ("assets/Config/ItemConfig.json").
    const std::string& Path() const { return path; }
    std::string_view Name() const;
    const std::string& File() const { return file; }
    const nlohmann::json& Root() const { return *root; }

    // "<file>:<line>:<column>" of the value at a JSON pointer ("" is the whole asset), or of its nearest enclosing
    // value when it has none. Lines and columns count from 1; columns count characters.
    std::string Where(std::string_view pointer) const;

    // Appends a member name to a JSON pointer, escaped as pointers need ("~" and "/").
    static void AppendKey(std::string& pointer, std::string_view key);

private:
    JsonAsset(std::string path, std::string file, std::string text);
    std::string Where(size_t offset) const;

    std::string path;
    std::string file;
    std::string text;
    std::unique_ptr<nlohmann::json> root;
    std::unordered_map<std::string, size_t> offsets;  // by JSON pointer, of each value's first character
};

}  // namespace engine
