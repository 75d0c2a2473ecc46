// Percent texts on to_chars' fixed form, and the parse wrappers over the engine's number texts.
#include "game/economy/NumberEx.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/text/FloatChars.h"
#include "engine/text/NumberText.h"

namespace ringmerge {
namespace {

// More decimals than this say nothing about a percentage.
constexpr int kMostPercentDecimals = 15;

// Prints the number in fixed form, then copies it with a comma before each group of three integer
// digits. The callers take the decimals from PercentDecimals, so at most 15 follow the point.
std::string PercentText(double percent, int decimals) {
    if (!std::isfinite(percent)) return engine::FormatDouble15(percent) + "%";
    // The largest double has 309 integer digits.
    char fixed[360];
    const auto written = engine::FixedToChars(fixed, fixed + sizeof fixed, percent, decimals);
    const std::string_view digits(fixed, static_cast<size_t>(written.ptr - fixed));
    const size_t sign = digits.front() == '-' ? 1 : 0;
    // Without a point, find gives npos and the minimum turns it into the length, so all digits
    // count as integer part.
    const size_t point = std::min(digits.find('.'), digits.size());
    std::string text(digits.substr(0, sign));
    // For 1234.5 the point is at 4, so the comma goes in before index 1: "1,234.5". The test
    // against the sign keeps 123456 from starting with a comma.
    for (size_t i = sign; i < point; ++i) {
        if (i > sign && (point - i) % 3 == 0) text.push_back(',');
        text.push_back(digits[i]);
    }
    text.append(digits.substr(point)).push_back('%');
    return text;
}

int PercentDecimals(double percent) {
    // The negated comparison also catches NaN, which would pass a plain test for zero or less.
    if (!(percent > 0.0) || !std::isfinite(percent)) return 0;
    // 50 gives 0 decimals, 5 gives 1 and 0.5 gives 2. The count is taken before rounding, so 9.96
    // still gets one decimal and prints as "10.0%". Clamping before the cast keeps the value
    // within int.
    return static_cast<int>(std::clamp(1.0 - std::floor(std::log10(percent)), 0.0, double{kMostPercentDecimals}));
}

}  // namespace

std::string NumberEx::ToPercent(float number) {
    const float percent = number * 100.0f;
    return PercentText(percent, PercentDecimals(percent));
}

std::string NumberEx::ToPercent(double number) {
    const double percent = number * 100.0;
    return PercentText(percent, PercentDecimals(percent));
}

bool NumberEx::TryDoubleParse(std::string_view text, double& value) {
    const std::optional<double> parsed = engine::ParseDouble(text);
    value = parsed.value_or(0.0);
    if (!parsed)
        engine::Log::Error(
            std::string(text) +
            " Error:not a number; write digits with \".\" as the decimal point, as in 1234.5 or 1.5E+20");
    return parsed.has_value();
}

bool NumberEx::TryLongParse(std::string_view text, int64_t& value) {
    const std::optional<int64_t> parsed = engine::ParseInt64(text);
    value = parsed.value_or(0);
    if (!parsed)
        engine::Log::Error(std::string(text) +
                           " Error:not a whole number from -9223372036854775808 to 9223372036854775807");
    return parsed.has_value();
}

}  // namespace ringmerge
