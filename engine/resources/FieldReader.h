// Reads typed fields out of a JSON asset for the code that builds objects from it (tables, templates), and reports
// every bad field by file, line, column and path.
//
// Each problem is logged at once as `<file>:<line>:<column>: field "<path>": <what is wrong>` and counted, so that
// the caller can read on, report everything, and then drop the object:
//     reader.Get("id", id);                        // required
//     reader.Optional("speed", speed, 1.0f);       // absent: the default
//     reader.Get("tableList", rows);               // vectors, nested objects with ReadFields(const FieldReader&)
//     if (reader.HasErrors()) ...
// Fields are ints and other integers (range-checked), floats, doubles, strings, bools, enums (as their numbers),
// Vector2 ([x, y]), Vector3 ([x, y, z]), Color ([r, g, b] or [r, g, b, a], channels 0 to 1), vectors of these, objects of types with ReadFields, and in templates
// references to nodes and components (Ref<T>, written as a path from the template's root, null for none). References
// are bound after the whole template is built, in place: a ReadFields must not move a Ref or vector of Refs it has
// read.
//
// A member's or element's reader knows its place only as a step from the reader it came from, so reading a field builds
// no text: the pointer and the path are spelled out when a problem is reported. Such a reader is valid while the reader
// it came from is (and, for a member, the name it was asked for); a whole asset's reader owns what they share.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/resources/JsonAsset.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "engine/text/Format.h"

namespace engine {

struct NodeReference;

class FieldReader {
public:
    // Reads the whole asset. `references` collects the node references read, for the template that binds them.
    explicit FieldReader(const JsonAsset& asset, std::vector<NodeReference>* references = nullptr);

    // A required field: false, reported, when missing or not a T.
    template <typename T>
    bool Get(std::string_view field, T& out) const;
    // An optional field: `out` is `fallback` when the field is absent; false, reported, when it is not a T.
    template <typename T, typename D = T>
    bool Optional(std::string_view field, T& out, D&& fallback) const;
    // A required number (or enum, by its number) from `min` to `max`: false, reported with the range, otherwise. Every
    // number a table feeds the game's arithmetic is read so, with a range that arithmetic can carry.
    template <typename T>
    bool Get(std::string_view field, T& out, std::type_identity_t<T> min, std::type_identity_t<T> max) const;
    // The same for an optional one, `fallback` when absent.
    template <typename T>
    bool Optional(std::string_view field, T& out, std::type_identity_t<T> fallback, std::type_identity_t<T> min,
                  std::type_identity_t<T> max) const;
    // This value as a T.
    template <typename T>
    bool Read(T& out) const;
    // Calls `visit` with the reader of each element of an optional array field.
    template <typename F>
    void ForEach(std::string_view field, F&& visit) const;

    // The reader of a member (Exists() is false when this is no object or has no such member) or an element.
    FieldReader Field(std::string_view name) const;
    FieldReader At(size_t index) const;
    bool Exists() const { return value != nullptr; }
    // Whether this value is an array (a field that takes one value or a list of them reads either).
    bool IsArray() const;
    const nlohmann::json& Json() const { return *value; }
    const JsonAsset& Asset() const { return context->asset; }
    // Where this value lies, with its place spelled out, kept apart from any reader (and so from the readers it came
    // from): a reader of the same asset reads it again with At.
    class Location {
    public:
        Location() = default;

    private:
        friend class FieldReader;
        struct Spelled {
            std::string pointer;
            std::string path;
        };
        const nlohmann::json* value = nullptr;
        std::shared_ptr<const Spelled> spelled;
    };
    Location Locate() const;
    // The reader of a located value of this reader's asset, reporting as this reader does (its problems counted with
    // this reader's, its references collected with them).
    FieldReader At(const Location& location) const;
    // A copy that keeps its place spelled out, valid as long as the asset's reader is, whatever becomes of the readers
    // it came from.
    FieldReader Detached() const;

    // Reports a problem with this value (for a missing one, at the value that should hold it).
    void Error(std::string_view message) const;
    // Reports that this value is not `what` ("a number"), naming what it is, and returns false.
    bool Expected(std::string_view what) const;
    int ErrorCount() const { return context->errors; }
    bool HasErrors() const { return context->errors > 0; }

private:
    struct Context {
        const JsonAsset& asset;
        std::vector<NodeReference>* references;
        int errors = 0;
    };

    // How a reader was reached from the one it came from.
    enum class Step : uint8_t { Whole, Member, Element };

    FieldReader(const FieldReader& from, const nlohmann::json* value, Step step, std::string_view key, size_t index);
    // The JSON pointer of the value, which places it in the text, and the path as messages show it
    // ("tableList[3].attack"; empty for the whole asset).
    std::string Pointer() const;
    std::string Path() const;

    template <typename T>
    bool ReadInteger(T& out) const;
    template <typename T>
    bool WithinRange(T value, T min, T max) const;
    template <typename T>
    bool ReadList(std::vector<T>& out) const;
    template <typename T>
    bool ReadReference(Ref<T>& out) const;
    // What this value is and holds, asked of the JSON library in one place.
    bool IsNull() const;
    bool IsBoolean() const;
    bool IsNumber() const;
    bool IsInteger() const;
    bool IsUnsigned() const;
    bool IsString() const;
    bool IsObject() const;
    bool AsBool() const;
    float AsFloat() const;
    double AsDouble() const;
    int64_t AsInt64() const;
    uint64_t AsUInt64() const;
    std::string AsString() const;
    size_t Size() const;
    std::string Dump() const;
    static bool FitsFloat(double value, double largest);
    bool ReadVector2(Vector2& out) const;
    bool ReadVector3(Vector3& out) const;
    bool ReadColor(Color& out) const;
    bool Defer(NodeReference reference) const;

    // Held by the asset's reader (and detached copies); the others point to it.
    std::shared_ptr<Context> owner;
    Context* context;
    const nlohmann::json* value;
    const FieldReader* from = nullptr;
    Step step = Step::Whole;
    std::string_view key;
    size_t index = 0;
    // The place of a located reader, spelled out; none for the whole asset.
    std::shared_ptr<const Location::Spelled> spelled;
};

// A reference read from a template, bound once the whole tree exists.
struct NodeReference {
    FieldReader at;
    std::string target;  // path from the template's root
    std::type_index type;
    std::function<bool(Node&)> bind;  // false when the node lacks the component
};

namespace detail {
template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};
template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {};
template <typename T>
concept ReadsFields = requires(T& object, const FieldReader& reader) {
    object.ReadFields(reader);
};
}  // namespace detail

template <typename T>
bool FieldReader::Get(std::string_view field, T& out) const {
    const FieldReader member = Field(field);
    if (!member.Exists()) {
        member.Error("is required but missing");
        return false;
    }
    return member.Read(out);
}

template <typename T, typename D>
bool FieldReader::Optional(std::string_view field, T& out, D&& fallback) const {
    const FieldReader member = Field(field);
    if (!member.Exists()) {
        out = std::forward<D>(fallback);
        return true;
    }
    return member.Read(out);
}

template <typename T>
bool FieldReader::WithinRange(T value, T min, T max) const {
    if (value >= min && value <= max) return true;
    const auto shown = [](T number) {
        if constexpr (std::is_enum_v<T>)
            return static_cast<long long>(number);
        else
            return number;
    };
    Error(Format("expected a number from {0} to {1}, found {2}", shown(min), shown(max), Dump()));
    return false;
}

template <typename T>
bool FieldReader::Get(std::string_view field, T& out, std::type_identity_t<T> min, std::type_identity_t<T> max) const {
    T read{};
    if (!Get(field, read) || !Field(field).WithinRange(read, min, max)) return false;
    out = read;
    return true;
}

template <typename T>
bool FieldReader::Optional(std::string_view field, T& out, std::type_identity_t<T> fallback,
                           std::type_identity_t<T> min, std::type_identity_t<T> max) const {
    if (!Field(field).Exists()) {
        out = fallback;
        return true;
    }
    return Get(field, out, min, max);
}

template <typename F>
void FieldReader::ForEach(std::string_view field, F&& visit) const {
    const FieldReader list = Field(field);
    if (!list.Exists()) return;
    if (!list.IsArray()) {
        list.Expected("an array");
        return;
    }
    for (size_t i = 0; i < list.Size(); ++i)
        visit(list.At(i));
}

template <typename T>
bool FieldReader::Read(T& out) const {
    if constexpr (std::is_same_v<T, bool>) {
        if (!IsBoolean()) return Expected("true or false");
        out = AsBool();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(out);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        if (!ReadInteger(number)) return false;
        out = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!IsNumber()) return Expected("a number");
        if (!FitsFloat(AsDouble(), std::numeric_limits<T>::max()))
            return Expected(std::is_same_v<T, float> ? "a finite number within the range of a float" : "a finite number");
        if constexpr (std::is_same_v<T, float>) {
            out = AsFloat();
        } else {
            out = static_cast<T>(AsDouble());
        }
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!IsString()) return Expected("a string");
        out = AsString();
        return true;
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return ReadVector2(out);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return ReadVector3(out);
    } else if constexpr (std::is_same_v<T, Color>) {
        return ReadColor(out);
    } else if constexpr (detail::IsRef<T>::value) {
        return ReadReference(out);
    } else if constexpr (detail::IsVector<T>::value) {
        return ReadList(out);
    } else {
        static_assert(detail::ReadsFields<T>,
                      "a field type is a number, string, bool, enum, Vector2, Vector3, Color, Ref, vector, "
                      "or a type with ReadFields(const FieldReader&)");
        if (!IsObject()) return Expected("an object");
        const int before = ErrorCount();
        out.ReadFields(*this);
        return ErrorCount() == before;
    }
}

template <typename T>
bool FieldReader::ReadInteger(T& out) const {
    if (!IsInteger()) return Expected("an integer");
    const bool fits = IsUnsigned() ? std::in_range<T>(AsUInt64()) : std::in_range<T>(AsInt64());
    if (!fits) {
        Error(Format("expected an integer from {0} to {1}, found {2}", std::numeric_limits<T>::min(),
                     std::numeric_limits<T>::max(), Dump()));
        return false;
    }
    out = IsUnsigned() ? static_cast<T>(AsUInt64()) : static_cast<T>(AsInt64());
    return true;
}

template <typename T>
bool FieldReader::ReadList(std::vector<T>& out) const {
    if (!IsArray()) return Expected("an array");
    const int before = ErrorCount();
    out.clear();
    out.resize(Size());  // elements are read in place: references bind to where they stay
    for (size_t i = 0; i < out.size(); ++i) {
        if constexpr (std::is_same_v<T, bool>) {
            bool element = false;
            At(i).Read(element);
            out[i] = element;
        } else {
            At(i).Read(out[i]);
        }
    }
    return ErrorCount() == before;
}

template <typename T>
bool FieldReader::ReadReference(Ref<T>& out) const {
    out.Reset();
    if (IsNull()) return true;
    if (!IsString()) return Expected("a node path");
    return Defer({Detached(), AsString(), typeid(T), [&out](Node& node) {
                      if constexpr (std::is_same_v<T, Node>) {
                          out = &node;
                      } else {
                          out = node.GetComponent<T>();
                      }
                      return static_cast<bool>(out);
                  }});
}

}  // namespace engine
