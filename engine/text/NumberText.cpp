// Number texts on correctly rounded conversions: the 15-digit rounding comes from printf's exact decimal expansion,
// the parses from from_chars.
#include "engine/text/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::string FormatDouble15(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    char buffer[40];
    // d.dddddddddddddde±XX: the value rounded to 15 significant digits.
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    std::string_view text(buffer);
    const bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    const size_t e = text.find('e');
    const int exponent = std::atoi(text.data() + e + 1);
    std::string digits;
    digits.push_back(text[0]);
    digits.append(text.substr(2, e - 2));
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    if (digits == "0") return out + "0";
    const int point = exponent + 1;  // digits before the decimal point
    if (point >= -3 && point <= 15) {
        if (point <= 0) {
            out.append("0.").append(static_cast<size_t>(-point), '0').append(digits);
        } else if (static_cast<size_t>(point) >= digits.size()) {
            out.append(digits).append(static_cast<size_t>(point) - digits.size(), '0');
        } else {
            out.append(digits, 0, static_cast<size_t>(point)).append(".").append(digits, static_cast<size_t>(point));
        }
        return out;
    }
    out.push_back(digits[0]);
    if (digits.size() > 1) out.append(".").append(digits, 1);
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out.append(exponentText);
}

std::optional<double> ParseDouble(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text == "NaN") return std::nan("");
    if (text == "Infinity" || text == "∞") return negative ? -HUGE_VAL : HUGE_VAL;
    std::string plain;
    plain.reserve(text.size());
    bool inInteger = true;
    for (char c : text) {
        if (c == ',' && inInteger) continue;
        if (c == '.' || c == 'e' || c == 'E') inInteger = false;
        plain.push_back(c);
    }
    if (plain.empty() || plain.front() == '+' || plain.front() == '-') return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
    return negative ? -value : value;
}

std::string FormatInt64(int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::optional<int64_t> ParseInt64(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty() || text.front() == '+') return std::nullopt;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace engine
