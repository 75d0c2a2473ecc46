// Number texts on correctly rounded conversions: the 15-digit rounding comes from to_chars' exact decimal expansion,
// the parses from from_chars.
#include "engine/text/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/text/FloatChars.h"
namespace engine {
namespace {

// Tests a fixed set of characters, so the result does not depend on the locale. Text of blanks
// alone becomes empty. The view still points into the caller's characters.
std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace

// Gets 15 or fewer digits and an exponent from the scientific text, then lays them out anew as
// plain digits or with "E". 0.1 + 0.2 has 17 shortest digits, is rounded to 3.00000000000000e-01
// and ends as "0.3".
Double15Text::Double15Text(double value) {
    // Appends without a bounds check: it relies on every layout below staying within the size of
    // `chars`.
    const auto put = [this](std::string_view part) {
        std::memcpy(chars.data() + length, part.data(), part.size());
        length += part.size();
    };
    // These have no exponent to take apart. The sign of a NaN is dropped.
    if (std::isnan(value) || std::isinf(value)) {
        put(std::isnan(value) ? "NaN" : value < 0 ? "-Infinity" : "Infinity");
        return;
    }
    // d.ddde±XX. For a normal double the shortest text that reads back as the value is its 15-digit rounding whenever
    // it has at most 15 digits: it lies within half a binary step of the value, and a binary step is finer than the
    // 15th digit. Longer ones, and subnormals with their coarser steps, take the slower exact rounding.
    char scientific[32];
    auto written = ScientificToChars(scientific, scientific + sizeof scientific, value);
    std::string_view text(scientific, static_cast<size_t>(written.ptr - scientific));
    // Counts up to the 'e' only, so that exponent digits are left out.
    const auto shortestDigits = std::count_if(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(text.find('e')),
                                              [](char c) { return c >= '0' && c <= '9'; });
    // Zero is not normal either, but its single digit is already right.
    if (shortestDigits > 15 || (value != 0.0 && !std::isnormal(value))) {
        // 14 digits after the point and the one before it make 15.
        written = ScientificToChars(scientific, scientific + sizeof scientific, value, 14);
        text = std::string_view(scientific, static_cast<size_t>(written.ptr - scientific));
    }
    // With the sign gone, the first character is a digit and the positions below hold for either
    // sign.
    if (text.front() == '-') {
        put("-");
        text.remove_prefix(1);
    }
    const size_t e = text.find('e');
    int exponent = 0;
    // Starts behind the sign, because from_chars accepts no '+': "e-07" is read as 7 and then
    // negated.
    std::from_chars(text.data() + e + 2, text.data() + text.size(), exponent);
    if (text[e + 1] == '-') exponent = -exponent;
    char digitChars[15];
    digitChars[0] = text[0];
    const size_t fraction = e > 1 ? e - 2 : 0;  // "1e+04" has no point and no fraction
    std::memcpy(digitChars + 1, text.data() + 2, fraction);
    std::string_view digits(digitChars, fraction + 1);
    // The exact rounding always writes 15 digits, so zeros at its end are removed here; a lone 0
    // stays.
    while (digits.size() > 1 && digits.back() == '0')
        digits.remove_suffix(1);

    // The sign is already written, so negative zero gives "-0".
    if (digits == "0") {
        put("0");
        return;
    }
    const auto zeros = [&](int count) {
        std::memset(chars.data() + length, '0', static_cast<size_t>(count));
        length += static_cast<size_t>(count);
    };
    // 1500 has exponent 3, so its point follows 4 digits; 0.05 has exponent -2 and the point value
    // -1, which is one zero between the point and the first digit.
    const int point = exponent + 1;  // digits before the decimal point
    const int digitCount = static_cast<int>(digits.size());
    // The limits decide the form: 0.0001 has point -3 and stays plain, 0.00001 has -4 and becomes
    // "1E-05"; 1e14 has point 15 and stays plain, 1e15 becomes "1E+15".
    if (point >= -3 && point <= 15) {
        if (point <= 0) {
            put("0.");
            zeros(-point);
            put(digits);
        } else if (point >= digitCount) {
            // Digits 12 with point 4 give "1200".
            put(digits);
            zeros(point - digitCount);
        } else {
            // Digits 12345 with point 2 give "12.345".
            put(digits.substr(0, static_cast<size_t>(point)));
            put(".");
            put(digits.substr(static_cast<size_t>(point)));
        }
        return;
    }
    put(digits.substr(0, 1));
    if (digits.size() > 1) {
        put(".");
        put(digits.substr(1));
    }
    put(exponent < 0 ? "E-" : "E+");
    const int magnitude = std::abs(exponent);
    // Pads to two exponent digits, "E+05"; three-digit exponents are written as they are.
    if (magnitude < 10) zeros(1);
    char exponentDigits[4];
    put({exponentDigits,
         static_cast<size_t>(std::to_chars(exponentDigits, exponentDigits + 4, magnitude).ptr - exponentDigits)});
}

std::string FormatDouble15(double value) {
    // The view points into the temporary, which lives until the string has been built from it.
    return std::string(Double15Text(value).View());
}

// Takes off blanks and sign, copies the rest without group separators and hands it to from_chars,
// which has to use up the whole copy. The sign is put back at the end.
std::optional<double> ParseDouble(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    // Compared before the sign is removed, so "-NaN" and "+NaN" are not accepted.
    if (text == "NaN") return std::nan("");
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text == "Infinity" || text == "∞") return negative ? -HUGE_VAL : HUGE_VAL;
    std::string plain;
    plain.reserve(text.size());
    bool inInteger = true;
    for (char c : text) {
        // Separators are dropped wherever they stand in the integer part, without regard to group
        // size: "1,23" is 123. After a point or exponent they fail the check below.
        if (c == ',' && inInteger) continue;
        // from_chars also reads "inf", "nan" and "nan(...)", which are no numbers here.
        if ((c < '0' || c > '9') && c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-') return std::nullopt;
        if (c == '.' || c == 'e' || c == 'E') inInteger = false;
        plain.push_back(c);
    }
    // A sign here is a second one: from_chars would read the rest of "--5" as -5. Text that is
    // empty or only separators ends here as well.
    if (plain.empty() || plain.front() == '+' || plain.front() == '-') return std::nullopt;
    const char* first = plain.data();
    const char* last = plain.data() + plain.size();
    double value = 0.0;
    std::from_chars_result parsed = FloatFromChars(first, last, value);
    // from_chars reports too large and too small with the same code and leaves `value` alone.
    if (parsed.ec == std::errc::result_out_of_range) {
        // The wider type tells an overflow from an underflow, and by how much.
        constexpr long double LargestWritten = 1.79769313486232e308L;
        long double wide = 0.0L;
        parsed = FloatFromChars(first, last, wide);
        if (parsed.ec != std::errc() || wide > LargestWritten) return std::nullopt;
        // Values between the largest double and its 15-digit rounding are held at the largest
        // double, so that FormatDouble15's text for it can be read back. Small ones are rounded by
        // the cast.
        value = wide > std::numeric_limits<double>::max() ? std::numeric_limits<double>::max()
                                                          : static_cast<double>(wide);
    }
    // Refuses leftovers such as the second point in "1.2.3" or the bare 'e' in "1e".
    if (parsed.ec != std::errc() || parsed.ptr != last) return std::nullopt;
    // Negating the result keeps the sign of "-0".
    return negative ? -value : value;
}

namespace {

template <typename T>
std::string Shortest(T value) {
    // to_chars would write "inf" and "nan", which ParseDouble refuses; FormatDouble15 has the
    // words it knows.
    if (!std::isfinite(value)) return FormatDouble15(value);
    char text[64];
    const auto written = FloatToChars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

}  // namespace

std::string ShortestText(double value) {
    return Shortest(value);
}

std::string ShortestText(float value) {
    return Shortest(value);
}

// The longest value, -9223372036854775808, fills the 20 characters exactly; there is no
// terminator.
Int64Text::Int64Text(int64_t value) {
    const auto result = std::to_chars(chars.data(), chars.data() + chars.size(), value);
    length = static_cast<size_t>(result.ptr - chars.data());
}

std::string FormatInt64(int64_t value) {
    return std::string(Int64Text(value).View());
}

std::optional<int64_t> ParseInt64(std::string_view text) {
    text = Trim(text);
    // from_chars takes a '-' but no '+', so the plus is removed here. "+-5" must be refused at
    // once, or it would be read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty() || text.front() == '+') return std::nullopt;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses values outside 64 bits and leftovers as in "12a".
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace engine
