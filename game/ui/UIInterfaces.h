// The values handed to a window when it is shown, and the screen points where the currency fly effects end.
#pragma once

#include "engine/math/Vector2.h"

namespace ringmerge {

// Marks a value that a window's OnShow receives; windows cast it to the record they expect.
class IUIPassParameter {
public:
    virtual ~IUIPassParameter() = default;
};

class IEffectInterface {
public:
    virtual ~IEffectInterface() = default;
    virtual engine::Vector2 GoldEffectScreenPoint() const = 0;
    virtual engine::Vector2 DiamondEffectScreenPoint() const = 0;
};

}  // namespace ringmerge
