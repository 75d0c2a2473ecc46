// The lookup from an EaseCurve name to its shared curve object.
#pragma once

#include "game/util/EaseCurve.h"
#include "game/util/ICurve.h"

namespace ringmerge {

class BuiltInCurve {
public:
    // The singleton curve named by `curveType`, created on its first request. Throws std::invalid_argument for a
    // value outside the enum.
    static const ICurve& GetCurve(EaseCurve curveType);
};

}  // namespace ringmerge
