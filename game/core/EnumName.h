// Member names of enumerations, known at compile time: EnumName(GuideType::StartTurn) is "StartTurn", and
// EnumParse<GuideType>("StartTurn") gives the member back. Values from -16 to 255 are covered.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace ringmerge {
namespace detail {

inline constexpr int kEnumMin = -16;
inline constexpr int kEnumMax = 255;

// The compiler's own text for its function signature; the value sits where 1234567 sits in the probe's.
template <auto V>
constexpr std::string_view ValueSignature() {
    return __PRETTY_FUNCTION__;
}
inline constexpr std::string_view kValueProbe = ValueSignature<1234567>();
inline constexpr size_t kValueStart = kValueProbe.find("1234567");
inline constexpr size_t kValueTail = kValueProbe.size() - kValueStart - std::string_view("1234567").size();

template <auto V>
constexpr std::string_view EnumValueName() {
    constexpr std::string_view signature = ValueSignature<V>();
    constexpr std::string_view value = signature.substr(kValueStart, signature.size() - kValueStart - kValueTail);
    // A value that names no member prints as a cast, "(Type)5".
    if constexpr (value.empty() || value.front() == '(') {
        return {};
    } else {
        return value.substr(value.rfind(':') + 1);
    }
}

template <typename T, int... I>
constexpr std::array<std::string_view, sizeof...(I)> EnumNameTable(std::integer_sequence<int, I...>) {
    return {EnumValueName<static_cast<T>(I + kEnumMin)>()...};
}

template <typename T>
inline constexpr auto kEnumNames = EnumNameTable<T>(std::make_integer_sequence<int, kEnumMax - kEnumMin + 1>{});

}  // namespace detail

// The member's name, or empty when the value names no member.
template <typename T>
requires std::is_enum_v<T>
constexpr std::string_view EnumName(T value) {
    const auto i = static_cast<long long>(value) - detail::kEnumMin;
    if (i < 0 || i >= static_cast<long long>(detail::kEnumNames<T>.size())) return {};
    return detail::kEnumNames<T>[static_cast<size_t>(i)];
}

// The member with this exact name, or nothing.
template <typename T>
requires std::is_enum_v<T>
constexpr std::optional<T> EnumParse(std::string_view name) {
    if (name.empty()) return std::nullopt;
    const auto& names = detail::kEnumNames<T>;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<T>(static_cast<int>(i) + detail::kEnumMin);
    return std::nullopt;
}

}  // namespace ringmerge
