// The pooled model of a unit on the track: a node of the ItemConfig table, holding the row it was handed.
#pragma once

#include "engine/scene/Copyable.h"
#include "game/config/PoolConfigInfo.h"
#include "game/pool/BaseConfigPool.h"

namespace ringmerge {

class ItemComponent : public BufferPool::BaseConfigPool<ItemConfigInfo> {
public:
    ENGINE_COPYABLE(ItemComponent)
};

}  // namespace ringmerge
