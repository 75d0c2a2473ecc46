// Full class names as the game's log tags and registries show them: namespaces joined by ".", with the project's own
// namespace left out ("Offline.UIOffline", "GameManager"). Known at compile time for a static type, or looked up
// from the run-time type of an object.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <typeindex>

namespace ringmerge {
namespace detail {

inline constexpr std::string_view kProjectNamespace = "ringmerge::";

// Writes the display form of a C++ qualified name into `out` (when given) and returns its length.
constexpr size_t DisplayName(std::string_view qualified, char* out) {
    size_t start = qualified.starts_with(kProjectNamespace) ? kProjectNamespace.size() : 0;
    size_t n = 0;
    for (size_t i = start; i < qualified.size(); ++i) {
        if (qualified[i] == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') {
            if (out) out[n] = '.';
            ++n;
            ++i;
            continue;
        }
        if (qualified.substr(i).starts_with(kProjectNamespace) && i > 0 &&
            (qualified[i - 1] == '<' || qualified[i - 1] == ' ' || qualified[i - 1] == ',')) {
            i += kProjectNamespace.size() - 1;
            continue;
        }
        if (out) out[n] = qualified[i];
        ++n;
    }
    return n;
}

template <typename T>
constexpr std::string_view RawTypeName() {
    // GCC writes "... [with T = X; ...]", clang "... [T = X]".
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    constexpr size_t begin = signature.find(marker, signature.find('[')) + marker.size();
    constexpr size_t end = signature.find_first_of(";]", begin);
    return signature.substr(begin, end - begin);
}

template <typename T>
struct TypeNameStorage {
    static constexpr size_t size = DisplayName(RawTypeName<T>(), nullptr);
    static constexpr std::array<char, size + 1> text = [] {
        std::array<char, size + 1> buffer{};
        DisplayName(RawTypeName<T>(), buffer.data());
        return buffer;
    }();
};

}  // namespace detail

// The full class name of T.
template <typename T>
constexpr std::string_view TypeName() {
    return {detail::TypeNameStorage<T>::text.data(), detail::TypeNameStorage<T>::size};
}

// The full class name of a run-time type; computed once per type and kept.
const std::string& TypeName(std::type_index type);

// The full class name of an object's dynamic type.
template <typename T>
const std::string& DynamicTypeName(const T& object) {
    return TypeName(std::type_index(typeid(object)));
}

}  // namespace ringmerge
