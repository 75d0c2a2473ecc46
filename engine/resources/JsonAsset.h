// A parsed JSON asset: its value, where it came from, and where in its text each value starts, so that a reader can
// report a bad field by file, line and column. Positions are kept compactly (a hash of each value's JSON pointer and its
// offset), so reading takes memory in proportion to the file; nesting deeper than MaxDepth is refused as an error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class JsonAsset {
public:
    // Arrays and objects nested deeper than this are refused: no asset of the game comes near, and a file of nothing
    // but brackets should not cost more than its size.
    static constexpr size_t MaxDepth = 256;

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

    // What a reader of the asset made of it once and keeps with it (a template's recipe), dropped with the asset.
    class Derived {
    public:
        virtual ~Derived() = default;
    };
    const Derived* Kept() const { return kept.get(); }
    void Keep(std::shared_ptr<const Derived> made) const { kept = std::move(made); }

private:
    JsonAsset(std::string path, std::string file, std::string text);
    std::string Where(size_t offset) const;

    std::string path;
    std::string file;
    std::string text;
    std::unique_ptr<nlohmann::json> root;
    // (hash of the value's JSON pointer, offset of its first character), sorted by hash once parsed.
    std::vector<std::pair<uint64_t, uint32_t>> offsets;
    mutable std::shared_ptr<const Derived> kept;
};

}  // namespace engine
