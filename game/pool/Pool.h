// The typed-pool component added to nodes whose template carries no AbstractPool of its own.
#pragma once

#include "engine/scene/Copyable.h"
#include "game/pool/AbstractPool.h"

namespace ringmerge::BufferPool {

class Pool : public AbstractPool {
public:
    ENGINE_COPYABLE(Pool)
};

}  // namespace ringmerge::BufferPool
