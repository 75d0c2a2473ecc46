// The shared number toolkit next to the short form: percent texts and parses that log what they could not read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ringmerge {

class NumberEx {
public:
    // The number times 100 with a "%" sign, to two significant digits (0.5 → "50%", 0.05 → "5.0%",
    // 0.005 → "0.50%"), group separators in the integer part. Meant for positive numbers; others get no decimals.
    static std::string ToPercent(float number);
    static std::string ToPercent(double number);

    // The culture-invariant parses of stored values. On failure `value` is 0 and the text is logged as an error
    // with what was wrong.
    static bool TryDoubleParse(std::string_view text, double& value);
    static bool TryLongParse(std::string_view text, int64_t& value);
};

}  // namespace ringmerge
