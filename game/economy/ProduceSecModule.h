// The income rate of the board in gold per second, asked of a source that the composition root provides. Nothing of
// it is stored.
#pragma once

#include "game/core/IModel.h"

namespace ringmerge {

class ProduceSecModule;

class IProduceSpeedSec {
public:
    virtual ~IProduceSpeedSec() = default;
    virtual double ProduceSpeedSec(ProduceSecModule& module) = 0;
};

class ProduceSecModule : public AbstractModel {
public:
    explicit ProduceSecModule(IProduceSpeedSec* produceSpeedSec = nullptr) : produceSpeedSec(produceSpeedSec) {}

    IProduceSpeedSec* const produceSpeedSec;

    // 0 when no source is set.
    double ProduceSpeedSec() { return produceSpeedSec ? produceSpeedSec->ProduceSpeedSec(*this) : 0.0; }

    // The rate of a board whose units' attacks sum to `attackSum`, at `capacityLevel`, in single precision as the
    // game computes it: attackSum x (1 + 0.05 x capacity level) x 0.16.
    static double RateOf(float attackSum, int capacityLevel) {
        const float k = (static_cast<float>(capacityLevel) * 0.05f + 1.0f) * 10.0f;
        const float divisor = 62.5f / k;
        return static_cast<double>(attackSum / divisor);
    }

protected:
    void OnInit() override {}
};

}  // namespace ringmerge
