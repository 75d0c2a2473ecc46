// The kinds of reward and price, and one signed change of a currency: the parameter of the currency commands and the
// event each change sends.
#pragma once

namespace ringmerge {

// Earnings is gold measured in seconds of income; it is no currency of its own.
enum class PrizeType { None = 0, Gold = 1, Diamond = 2, Earnings = 3 };

struct PrizeStruct {
    double changeValue = 0.0;
    PrizeType prize = PrizeType::None;

    bool operator==(const PrizeStruct&) const = default;
};

}  // namespace ringmerge
