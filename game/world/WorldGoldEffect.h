// Gold earned in the world: credited at the gold ratio straight to the currency model and shown as a floating
// "+amount" text at the point where it was earned.
#pragma once

#include "engine/math/Vector3.h"

namespace ringmerge {

class WorldGoldEffect {
public:
    // Credits `gold` × the gold ratio and shows it at `endPos`; returns the amount credited.
    static double ShowGoldEffect(double gold, engine::Vector3 endPos);
};

}  // namespace ringmerge
