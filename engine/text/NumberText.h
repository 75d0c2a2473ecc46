// Culture-invariant number texts: doubles in the general form with 15 significant digits ("0.3", "1E+15",
// "1E-05"), 64-bit integers in plain digits, and the lenient parses that read them (and hand-written variants) back.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// At most 15 significant digits, trailing zeros dropped; plain digits while the decimal point sits within
// 3 places before the first digit and 15 after it, otherwise one digit, a fraction, "E", a sign and at least two
// exponent digits. "NaN", "Infinity" and "-Infinity" for the values without digits.
std::string FormatDouble15(double value);

// The same text held in place, for callers that must not allocate (texts rebuilt at every display refresh).
class Double15Text {
public:
    explicit Double15Text(double value);
    std::string_view View() const { return {chars.data(), length}; }

private:
    // The longest text is 22 characters ("-1.23456789012346E-308").
    std::array<char, 24> chars{};
    size_t length = 0;
};
// Leading and trailing blanks, a sign, group separators in the integer part, a decimal point and an exponent are
// accepted, as are the three words above (and "∞" for Infinity). Nothing for any other text, such as "inf" or
// "nan(1)". Texts beyond the largest double by no more than the 15-digit rounding of it (what FormatDouble15 writes
// for the largest doubles) read as the largest double; texts too small for a double read as the nearest one.
std::optional<double> ParseDouble(std::string_view text);

// The shortest text that ParseDouble reads back as exactly this value ("0.1", "1e+300", "Infinity").
std::string ShortestText(double value);
std::string ShortestText(float value);

// The decimal text of a 64-bit integer, kept inline so that writing one allocates nothing.
class Int64Text {
public:
    explicit Int64Text(int64_t value);
    std::string_view View() const { return {chars.data(), length}; }

private:
    std::array<char, 20> chars{};
    size_t length = 0;
};
std::string FormatInt64(int64_t value);
// Blanks around, a leading sign, then decimal digits; nothing for any other text or a value outside 64 bits.
std::optional<int64_t> ParseInt64(std::string_view text);

}  // namespace engine
