// The pooled model of a bullet in flight: a node of the BulletConfig table, holding the row it was handed.
#pragma once

#include "engine/scene/Copyable.h"
#include "game/config/PoolConfigInfo.h"
#include "game/pool/BaseConfigPool.h"

namespace ringmerge {

class BulletComponent : public BufferPool::BaseConfigPool<BulletConfigInfo> {
public:
    ENGINE_COPYABLE(BulletComponent)
};

}  // namespace ringmerge
