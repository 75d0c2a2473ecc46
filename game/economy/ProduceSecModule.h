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

protected:
    void OnInit() override {}
};

}  // namespace ringmerge
