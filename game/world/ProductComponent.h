// The pooled model of a producer on a ring: a node of the ProductConfig table, holding the row it was handed.
#pragma once

#include "engine/scene/Copyable.h"
#include "game/config/PoolConfigInfo.h"
#include "game/pool/BaseConfigPool.h"

namespace ringmerge {

class ProductComponent : public BufferPool::BaseConfigPool<ProductConfigInfo> {
public:
    ENGINE_COPYABLE(ProductComponent)
};

}  // namespace ringmerge
