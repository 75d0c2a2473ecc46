// Base of the components of typed-pool nodes: the node's pool type, and hooks that do nothing unless overridden.
#pragma once

#include "game/core/BaseViewComponent.h"
#include "game/pool/IPoolInter.h"

namespace ringmerge::BufferPool {

class AbstractPool : public BaseViewComponent, public IPoolInter {
public:
    PoolType poolType = PoolType::None;

    void ReadFields(const engine::FieldReader& fields) override;

    PoolType GetPoolType() const override { return poolType; }
    void SetPoolType(PoolType type) override { poolType = type; }
    void RecycleNode() override {}
    void ReuseNode() override {}
};

}  // namespace ringmerge::BufferPool
