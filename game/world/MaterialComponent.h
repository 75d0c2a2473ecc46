// The pooled model of a material dropped on the track: a node of the MaterialConfig table, holding the row it was
// handed.
#pragma once

#include "engine/scene/Copyable.h"
#include "game/config/PoolConfigInfo.h"
#include "game/pool/BaseConfigPool.h"

namespace ringmerge {

class MaterialComponent : public BufferPool::BaseConfigPool<MaterialConfigInfo> {
public:
    ENGINE_COPYABLE(MaterialComponent)
};

}  // namespace ringmerge
