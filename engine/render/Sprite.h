// A picture by name with its native pixel size; the headless build draws nothing, so this is all a sprite needs.
#pragma once

#include <string>

#include "engine/math/Vector2.h"

namespace engine {

struct Sprite {
    std::string name;
    Vector2 nativeSize{};
    bool operator==(const Sprite&) const = default;
};

}  // namespace engine
