// The floating-point conversions on printf and strtod, for a standard library without them: the shortest digits are
// the fewest whose exact rounding reads back as the value, laid out fixed or scientific as to_chars lays them out.
#include "engine/text/FloatChars.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace engine::cconv {
namespace {

// A positive value's digits and decimal exponent: d.ddd × 10^exponent.
struct Decimal {
    // Filled from the front without a terminator; count alone says where the digits end. Shortest
    // asks for at most 17.
    char digits[40] = {};
    int count = 0;
    int exponent = 0;
};

// Reads printf's "d.ddde±X" form.
Decimal Read(const char* text) {
    // Skips whatever stands between the digits, so the decimal point needs no case of its own. The
    // search for 'e' has no other end, so the text has to come from a finite value.
    Decimal decimal;
    const char* c = text;
    for (; *c != 'e'; ++c)
        if (*c >= '0' && *c <= '9') decimal.digits[decimal.count++] = *c;
    // atoi takes the sign along with the digits: "e-05" gives -5.
    decimal.exponent = std::atoi(c + 1);
    // Zeros at the end carry no value, as the exponent holds the magnitude: "1.50e+02" becomes
    // digits 15 with exponent 2. One digit stays in any case.
    while (decimal.count > 1 && decimal.digits[decimal.count - 1] == '0')
        --decimal.count;
    return decimal;
}

// Tries one digit, then two and so on, until the text reads back as the same value: 0.1 succeeds
// at once with "1e-01". Nine digits identify any float and 17 any double, so the loop ends there
// at the latest. The value must be finite, because Read looks for the 'e' that "inf" and "nan"
// lack.
template <typename T>
Decimal Shortest(T value) {
    const int most = sizeof(T) == sizeof(float) ? 9 : 17;
    for (int digits = 1;; ++digits) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
        // A float is read with strtof, which rounds once, straight to float. Going through strtod
        // would round to double first and could land on a neighbouring float.
        const T back = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text, nullptr))
                                                  : static_cast<T>(std::strtod(text, nullptr));
        if (back == value || digits == most) return Read(text);
    }
}

// Copies the whole text or nothing: when it does not fit, the result is `last` with
// value_too_large, as to_chars reports it. No terminator is written.
std::to_chars_result Put(char* first, char* last, std::string_view text) {
    if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

// d.ddde±XX
size_t WriteScientific(char* out, const Decimal& d) {
    size_t n = 0;
    out[n++] = d.digits[0];
    // A single digit gets no point: 1 with exponent 5 is "1e+05", while 15 with exponent 5 is
    // "1.5e+05".
    if (d.count > 1) {
        out[n++] = '.';
        for (int i = 1; i < d.count; ++i)
            out[n++] = d.digits[i];
    }
    // The exponent takes at least two digits and for a double at most three, so "e-324" and its
    // terminator fit the 8 characters. The terminator is not counted in the returned size.
    n += static_cast<size_t>(std::snprintf(out + n, 8, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent)));
    return n;
}

// For a negative exponent the zeros after the point come first: digits 15 with exponent -3 give
// "0.0015". Otherwise the point goes in after exponent + 1 digits: 1234 with exponent 2 gives
// "123.4".
size_t WriteFixed(char* out, const Decimal& d) {
    size_t n = 0;
    if (d.exponent < 0) {
        out[n++] = '0';
        out[n++] = '.';
        for (int i = 0; i < -d.exponent - 1; ++i)
            out[n++] = '0';
        for (int i = 0; i < d.count; ++i)
            out[n++] = d.digits[i];
        return n;
    }
    for (int i = 0; i <= d.exponent || i < d.count; ++i) {
        // Comes up only while digits remain after the integer part, so a whole number ends without
        // a point.
        if (i == d.exponent + 1) out[n++] = '.';
        out[n++] = i < d.count ? d.digits[i] : '0';
    }
    return n;
}

// Settles the values without digits first, then finds the shortest digits, compares the lengths of
// both layouts and writes the shorter. Everything is gathered in a local buffer, so that Put can
// check the complete length before it touches the caller's range.
template <typename T>
std::to_chars_result ShortestToChars(char* first, char* last, T value) {
    if (std::isnan(value)) return Put(first, last, std::signbit(value) ? "-nan" : "nan");
    if (std::isinf(value)) return Put(first, last, value < 0 ? "-inf" : "inf");
    char text[400];
    size_t n = 0;
    // signbit also sees the sign of negative zero, which comes out as "-0". From here on only the
    // magnitude is used.
    if (std::signbit(value)) text[n++] = '-';
    if (value == 0) {
        text[n++] = '0';
        return Put(first, last, std::string_view(text, n));
    }
    const Decimal d = Shortest(std::fabs(value));
    char scientific[64];
    // Both lengths leave out the sign, which is common to them. 10000 takes 5 characters either
    // way and stays fixed; 100000 takes 6 against the 5 of "1e+05" and turns scientific. Likewise
    // 0.001 stays fixed and 0.0001 becomes "1e-04".
    const size_t scientificSize = WriteScientific(scientific, d);
    // Fixed wins a tie, as with to_chars.
    const int fixedSize = d.exponent < 0             ? -d.exponent + d.count + 1
                          : d.count > d.exponent + 1 ? d.count + 1
                                                     : d.exponent + 1;
    if (static_cast<size_t>(fixedSize) <= scientificSize && d.exponent + 1 >= d.count) {
        // A whole number in the fixed form is written exactly, not padded with zeros after its shortest digits.
        n += static_cast<size_t>(
            std::snprintf(text + n, sizeof text - n, "%.0f", static_cast<double>(std::fabs(value))));
    } else if (static_cast<size_t>(fixedSize) <= scientificSize) {
        n += WriteFixed(text + n, d);
    } else {
        std::memcpy(text + n, scientific, scientificSize);
        n += scientificSize;
    }
    return Put(first, last, std::string_view(text, n));
}

// Runs strtod's family on a terminated copy, since the caller's range need not end in a
// terminator, and then translates the outcome into from_chars' terms. `value` is assigned on
// success only.
template <typename T>
std::from_chars_result ParseFloat(const char* first, const char* last, T& value) {
    // from_chars takes no blanks, no '+' and no hexadecimal: those never reach strtod.
    char text[512];
    const size_t size = std::min(static_cast<size_t>(last - first), sizeof text - 1);
    std::memcpy(text, first, size);
    text[size] = '\0';
    // Looks past one minus sign, so that "-+1" and "- 1" are refused as well. An empty range
    // leaves the terminator here and is refused too.
    char* start = text[0] == '-' ? text + 1 : text;
    if (!((*start >= '0' && *start <= '9') || *start == '.' || *start == 'i' || *start == 'I' || *start == 'n' ||
          *start == 'N'))
        return {first, std::errc::invalid_argument};
    if (start[0] == '0' && (start[1] == 'x' || start[1] == 'X')) start[1] = '\0';  // "0x1p3" reads as 0
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // otherwise count against this text.
    errno = 0;
    char* end = nullptr;
    // Each type has its own C function, so the text is rounded once, directly to T.
    T parsed{};
    if constexpr (std::is_same_v<T, float>)
        parsed = std::strtof(text, &end);
    else if constexpr (std::is_same_v<T, double>)
        parsed = std::strtod(text, &end);
    else
        parsed = std::strtold(text, &end);
    // The first character may pass the check above without a number following, as in "." or "ix".
    if (end == text) return {first, std::errc::invalid_argument};
    // `end` points into the copy; the same offset gives the place in the caller's text.
    const char* stop = first + (end - text);
    // Covers values too large and too small alike. The stop position still lies behind the whole
    // number.
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

}  // namespace

std::to_chars_result FloatToChars(char* first, char* last, double value) {
    return ShortestToChars(first, last, value);
}

// Keeps its own overload because float needs fewer digits: 0.1f gives "0.1", while the same value
// widened to double would give "0.10000000149011612".
std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return ShortestToChars(first, last, value);
}

std::to_chars_result ScientificToChars(char* first, char* last, double value) {
    // The words for NaN and the infinities are the same in both forms.
    if (!std::isfinite(value)) return FloatToChars(first, last, value);
    char text[64];
    size_t n = 0;
    if (std::signbit(value)) text[n++] = '-';
    // Zero is the digit 0 with exponent 0, written "0e+00", with a minus sign in front for
    // negative zero.
    Decimal zero;
    zero.digits[0] = '0';
    zero.count = 1;
    n += WriteScientific(text + n, value == 0 ? zero : Shortest(std::fabs(value)));
    return Put(first, last, std::string_view(text, n));
}

std::to_chars_result ScientificToChars(char* first, char* last, double value, int precision) {
    char text[400];
    const int n = std::snprintf(text, sizeof text, "%.*e", precision, value);
    return Put(first, last, std::string_view(text, static_cast<size_t>(n)));
}

std::to_chars_result FixedToChars(char* first, char* last, double value, int precision) {
    char text[400];
    const int n = std::snprintf(text, sizeof text, "%.*f", precision, value);
    return Put(first, last, std::string_view(text, static_cast<size_t>(n)));
}

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return ParseFloat(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return ParseFloat(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, long double& value) {
    return ParseFloat(first, last, value);
}

}  // namespace engine::cconv
