// Where a text's block of lines sits in its rectangle, and the names templates author it by.
#pragma once

#include <array>
#include <string_view>

namespace engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// In the enumeration's order.
inline constexpr std::array<std::string_view, 9> kTextAlignmentNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                                        "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                                        "LowerLeft",  "LowerCenter",  "LowerRight"};

}  // namespace engine
