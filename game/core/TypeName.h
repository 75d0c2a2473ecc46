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

// Writes the display form of a C++ qualified name into `out` (when given) and returns its length. The spellings
// where compilers and the run-time demangler differ come out one way: "A<B<C>>" and "(anonymous namespace)".
constexpr size_t DisplayName(std::string_view qualified, char* out) {
    constexpr std::string_view kShortAnonymous = "{anonymous}";
    constexpr std::string_view kAnonymous = "(anonymous namespace)";
    size_t start = qualified.starts_with(kProjectNamespace) ? kProjectNamespace.size() : 0;
    size_t n = 0;
    auto put = [&](char c) {
        if (out) out[n] = c;
        ++n;
    };
    char last = '\0';
    for (size_t i = start; i < qualified.size(); ++i) {
        const std::string_view rest = qualified.substr(i);
        if (rest.starts_with("::")) {
            put(last = '.');
            ++i;
            continue;
        }
        if (rest.starts_with(kProjectNamespace) && (last == '<' || last == ' ' || last == ',')) {
            i += kProjectNamespace.size() - 1;
            continue;
        }
        if (rest.starts_with(kShortAnonymous)) {
            for (char c : kAnonymous)
                put(c);
            last = kAnonymous.back();
            i += kShortAnonymous.size() - 1;
            continue;
        }
        if (rest.starts_with(" >") && last == '>') continue;
        put(last = qualified[i]);
    }
    return n;
}

// The compiler's own text for its function signature; the type's name sits where "double" sits in the probe's.
template <typename T>
constexpr std::string_view Signature() {
    return __PRETTY_FUNCTION__;
}
inline constexpr std::string_view kProbeSignature = Signature<double>();
inline constexpr size_t kNameStart = kProbeSignature.find("double");
inline constexpr size_t kNameTail = kProbeSignature.size() - kNameStart - std::string_view("double").size();

template <typename T>
constexpr std::string_view RawTypeName() {
    constexpr std::string_view signature = Signature<T>();
    return signature.substr(kNameStart, signature.size() - kNameStart - kNameTail);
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
