// Parsing through the parser's event interface: the events build the value, and the parser's progress through the
// text, seen through the iterator it reads with, places each value.
#include "engine/resources/JsonAsset.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/log/Log.h"
#include "engine/text/Format.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// FNV-1a over a JSON pointer's bytes, continued from a prefix's hash, so that a child's hash follows from its parent's
// without building the pointer.
constexpr uint64_t PointerSeed = 14695981039346656037ull;
uint64_t Continue(uint64_t hash, std::string_view bytes) {
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// The hash of parent + "/" + the member name escaped as pointers need ("~0" for "~", "~1" for "/").
uint64_t ContinueKey(uint64_t hash, std::string_view key) {
    hash = Continue(hash, "/");
    for (const char c : key)
        hash = Continue(hash, c == '~' ? std::string_view("~0") : c == '/' ? std::string_view("~1") : std::string_view(&c, 1));
    return hash;
}

uint64_t ContinueIndex(uint64_t hash, size_t index) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    return Continue(Continue(hash, "/"), std::string_view(digits, static_cast<size_t>(end - digits)));
}

// Hands the parser one character at a time and publishes how far it has read. The parser takes no character
// beyond the token it reports, except the one after a number.
class ReadingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    ReadingIterator(const char* at, const char** furthest) : at(at), furthest(furthest) {}
    reference operator*() const { return *at; }
    // The one place where the position moves, so `*furthest` is always updated with it.
    // Post-increment goes through here for the same reason.
    ReadingIterator& operator++() {
        *furthest = ++at;
        return *this;
    }
    ReadingIterator operator++(int) {
        ReadingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const ReadingIterator& other) const { return at == other.at; }

private:
    // Each copy has its own position, but all copies share `furthest`, so the builder sees
    // progress whichever copy the parser advances.
    const char* at;
    const char** furthest;
};

// Builds the value from the parser's events and records where each value starts: at the first character after the
// previous event that is not white space, "," or ":".
class PlacingBuilder final : public nlohmann::json_sax<Json> {
public:
    static constexpr size_t ShortArray = 4;

    PlacingBuilder(const std::string& text, const char* const* read, Json& root,
                   std::vector<std::pair<uint64_t, uint32_t>>& offsets)
        : text(text), read(read), root(root), offsets(offsets), mark(text.starts_with("\xEF\xBB\xBF") ? 3 : 0) {}

    bool null() override { return Value(nullptr); }
    bool boolean(bool value) override { return Value(value); }
    bool number_integer(number_integer_t value) override { return Value(value); }
    bool number_unsigned(number_unsigned_t value) override { return Value(value); }
    bool number_float(number_float_t value, const string_t&) override { return Value(value); }
    bool string(string_t& value) override { return Value(std::move(value)); }
    bool binary(binary_t& value) override { return Value(std::move(value)); }
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    // Marking after the key keeps its text out of the search for the value. In {"a": 5} the mark
    // becomes 4, at the colon, and Place then skips to 6, where the 5 stands.
    bool key(string_t& name) override {
        lastKey = std::move(name);
        Mark();
        return true;
    }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    // The message is copied because the exception does not outlive the call. Returning false stops
    // the parser.
    bool parse_error(std::size_t position, const std::string&, const Json::exception& error) override {
        errorOffset = position > 0 ? position - 1 : 0;  // the parser counts the offending character as read
        errorText = error.what();
        return false;
    }

    size_t ErrorOffset() const { return errorOffset; }
    // The parser's explanation without its own prefix and position.
    std::string_view ErrorText() const {
        std::string_view what = errorText;
        if (const size_t bracket = what.find("] "); bracket != std::string_view::npos) what.remove_prefix(bracket + 2);
        if (what.starts_with("parse error"))
            if (const size_t colon = what.find(": "); colon != std::string_view::npos) what.remove_prefix(colon + 2);
        return what;
    }

private:
    struct Container {
        Json* value;
        uint64_t hash;  // of its JSON pointer
    };

    size_t Read() const { return static_cast<size_t>(*read - text.data()); }
    void Mark() { mark = Read(); }

    uint64_t ChildHash() const {
        if (open.empty()) return PointerSeed;
        const Container& parent = open.back();
        return parent.value->is_array() ? ContinueIndex(parent.hash, parent.value->size())
                                        : ContinueKey(parent.hash, lastKey);
    }

    Json& Place(Json value, uint64_t at) {
        size_t start = mark;
        while (start < text.size() && std::string_view(" \t\r\n,:").find(text[start]) != std::string_view::npos)
            ++start;
        offsets.emplace_back(at, static_cast<uint32_t>(start));
        Mark();
        if (open.empty()) return root = std::move(value);
        Json& container = *open.back().value;
        if (!container.is_array())  // a repeated member keeps its last value
            return container.get_ref<Json::object_t&>().insert_or_assign(std::move(lastKey), std::move(value)).first->second;
        Json::array_t& elements = container.get_ref<Json::array_t&>();
        // Most arrays of the assets are short (vectors, colours): room for four at once spares their regrowth.
        if (elements.empty()) elements.reserve(ShortArray);
        elements.push_back(std::move(value));
        return elements.back();
    }

    template <typename V>
    bool Value(V&& value) {
        Place(Json(std::forward<V>(value)), ChildHash());
        return true;
    }

    bool Open(Json container) {
        if (open.size() >= JsonAsset::MaxDepth) {
            errorOffset = Read() > 0 ? Read() - 1 : 0;
            errorText = Format("arrays and objects are nested deeper than {0} levels; no asset of the game needs "
                               "that many, so the file is damaged",
                               JsonAsset::MaxDepth);
            return false;
        }
        const uint64_t at = ChildHash();
        Json& placed = Place(std::move(container), at);
        open.push_back({&placed, at});
        return true;
    }

    bool Close() {
        open.pop_back();
        Mark();
        return true;
    }

    const std::string& text;
    const char* const* read;
    Json& root;
    std::vector<std::pair<uint64_t, uint32_t>>& offsets;
    size_t mark;
    std::vector<Container> open;
    // One key is enough for all depths: an object's own key is used when it opens, before its
    // members overwrite this, and the next member brings a new key.
    std::string lastKey;
    size_t errorOffset = 0;
    std::string errorText;
};

}  // namespace

JsonAsset::JsonAsset(std::string path, std::string file, std::string text)
    : path(std::move(path)), file(std::move(file)), text(std::move(text)), root(std::make_unique<Json>()) {}

// Defined here, where Json is complete; the header only declares it, and unique_ptr needs the full
// type to delete it.
JsonAsset::~JsonAsset() = default;

std::unique_ptr<JsonAsset> JsonAsset::Parse(std::string path, std::string file, std::string text) {
    std::unique_ptr<JsonAsset> asset(new JsonAsset(std::move(path), std::move(file), std::move(text)));
    const char* begin = asset->text.data();
    const char* read = begin;
    // The assets hold a value in some 35 characters, the densest in 15: room for one in 8 spares regrowing the
    // places, which are cut to what was found once parsed.
    asset->offsets.reserve(asset->text.size() / 8 + 1);
    PlacingBuilder builder(asset->text, &read, *asset->root, asset->offsets);
    const ReadingIterator first(begin, &read);
    const ReadingIterator last(begin + asset->text.size(), &read);
    if (!Json::sax_parse(first, last, &builder)) {
        Log::Error(asset->Where(builder.ErrorOffset()) + ": " + std::string(builder.ErrorText()));
        return nullptr;
    }
    // The first value of a hash wins, as with a repeated member the parser keeps its first place.
    std::stable_sort(asset->offsets.begin(), asset->offsets.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    asset->offsets.shrink_to_fit();
    return asset;
}

std::string_view JsonAsset::Name() const {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
}

// Turns "a/b" into "/a~1b", so a bare slash always separates levels. Where relies on this when it
// cuts at the last slash.
void JsonAsset::AppendKey(std::string& pointer, std::string_view key) {
    pointer += '/';
    for (const char c : key) {
        if (c == '~')
            pointer += "~0";
        else if (c == '/')
            pointer += "~1";
        else
            pointer += c;
    }
}

std::string JsonAsset::Where(std::string_view pointer) const {
    for (;;) {
        const uint64_t hash = Continue(PointerSeed, pointer);
        const auto found = std::lower_bound(offsets.begin(), offsets.end(), hash,
                                            [](const auto& entry, uint64_t wanted) { return entry.first < wanted; });
        if (found != offsets.end() && found->first == hash) return Where(size_t{found->second});
        if (pointer.empty()) return Where(size_t{0});
        pointer = pointer.substr(0, pointer.rfind('/'));
    }
}

std::string JsonAsset::Where(size_t offset) const {
    // An error at the end of the input may lie at or past the last character.
    offset = std::min(offset, text.size());
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    size_t column = 1;
    for (size_t i = lineStart; i < offset; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;  // UTF-8 continuation bytes add nothing
    return file + ":" + std::to_string(line) + ":" + std::to_string(column);
}

}  // namespace engine
