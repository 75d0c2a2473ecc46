// The short form of the amounts shown to the player: divided by 1000 per unit step, rounded to one or two decimals and
// followed by "K", "M", "B", "T" or a two-letter unit from "aa" on ("1.23K", "123.5K", "1aa").
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace ringmerge {

struct BigNumber {
    static constexpr std::array<std::string_view, 5> unitList = {"", "K", "M", "B", "T"};
    static constexpr std::array<std::string_view, 26> unitList2 = {"a", "b", "c", "d", "e", "f", "g", "h", "i",
                                                                   "j", "k", "l", "m", "n", "o", "p", "q", "r",
                                                                   "s", "t", "u", "v", "w", "x", "y", "z"};

    double num = 0.0;

    BigNumber() = default;
    explicit BigNumber(double amount) : num(amount) {}

    // With `index` 0 the short form of `num`; otherwise of `value`, taken as already divided `index` times by 1000.
    // Allocates only the returned text, and nothing when it fits the string's own buffer.
    std::string ToValue(int index, double value) const;
    std::string ToValue([[maybe_unused]] bool needReturnForm) const { return ToValue(0, 0.0); }
    std::string ToString() const { return ToValue(0, 0.0); }

    // The unit after `index` divisions by 1000: "" for none, "K" to "T", then "aa", "ab", … "zz".
    static std::string GetUnit(int index);

    friend BigNumber operator+(BigNumber a, BigNumber b) { return BigNumber(a.num + b.num); }
    friend BigNumber operator-(BigNumber a, BigNumber b) { return BigNumber(a.num - b.num); }
    friend BigNumber operator*(BigNumber a, BigNumber b) { return BigNumber(a.num * b.num); }
    friend BigNumber operator/(BigNumber a, BigNumber b) { return BigNumber(a.num / b.num); }
};

}  // namespace ringmerge
