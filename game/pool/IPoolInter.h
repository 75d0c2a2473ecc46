// A pooled node that knows its typed pool, so that the node pool manager can take it back by itself.
#pragma once

#include "game/pool/IPool.h"
#include "game/types/PoolType.h"

namespace ringmerge::BufferPool {

class IPoolInter : public IPool {
public:
    virtual PoolType GetPoolType() const = 0;
    virtual void SetPoolType(PoolType type) = 0;
};

}  // namespace ringmerge::BufferPool
