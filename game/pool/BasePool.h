// The pool hooks of a node that brings none of its own: added to nodes of free-standing and table pools.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Copyable.h"
#include "game/pool/IPool.h"

namespace ringmerge::BufferPool {

class BasePool : public engine::Component, public IPool {
public:
    ENGINE_COPYABLE(BasePool)

    void RecycleNode() override {}
    void ReuseNode() override {}
};

}  // namespace ringmerge::BufferPool
