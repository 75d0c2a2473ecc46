// Floating-point to_chars and from_chars: the standard library's where it has them, and on a library without them
// (the web build's libc++) the same texts and values from the C library's exactly rounded printf and strtod.
#pragma once

#include <charconv>

namespace engine {

// The conversions on printf and strtod. Built on every platform, so that the native tests hold them to the standard
// library's.
namespace cconv {
std::to_chars_result FloatToChars(char* first, char* last, double value);
std::to_chars_result FloatToChars(char* first, char* last, float value);
std::to_chars_result ScientificToChars(char* first, char* last, double value);
std::to_chars_result ScientificToChars(char* first, char* last, double value, int precision);
std::to_chars_result FixedToChars(char* first, char* last, double value, int precision);
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, long double& value);
}  // namespace cconv

#if defined(__cpp_lib_to_chars)

// The shortest text that reads back as the value, fixed or scientific, whichever is shorter (fixed on a tie).
inline std::to_chars_result FloatToChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}
inline std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
// d.ddde±XX with the shortest digits that read back as the value.
inline std::to_chars_result ScientificToChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value, std::chars_format::scientific);
}
// d.ddde±XX with `precision` digits after the point, exactly rounded.
inline std::to_chars_result ScientificToChars(char* first, char* last, double value, int precision) {
    return std::to_chars(first, last, value, std::chars_format::scientific, precision);
}
// ddd.ddd with `precision` digits after the point, exactly rounded.
inline std::to_chars_result FixedToChars(char* first, char* last, double value, int precision) {
    return std::to_chars(first, last, value, std::chars_format::fixed, precision);
}
inline std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
inline std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
inline std::from_chars_result FloatFromChars(const char* first, const char* last, long double& value) {
    return std::from_chars(first, last, value);
}

#else

using cconv::FixedToChars;
using cconv::FloatFromChars;
using cconv::FloatToChars;
using cconv::ScientificToChars;

#endif

}  // namespace engine
