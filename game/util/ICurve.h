// The easing-curve interface: maps normalised time to progress.
#pragma once

namespace ringmerge {

class ICurve {
public:
    virtual ~ICurve() = default;
    // x is normalised time, clamped to [0, 1] by the caller; every curve gives 0 at 0 and 1 at 1.
    virtual float Evaluate(float x) const = 0;
};

}  // namespace ringmerge
