// The typed pool's node components.
#include "game/pool/PoolComponent.h"

#include "game/pool/Pool.h"

namespace ringmerge::BufferPool {

// Marks nodes with the pool's type so that NodePoolManager can route them back; Start covers the
// nodes prepared before it ran.
void PoolComponent::Start() {
    BasePoolComponent::Start();
    for (const engine::Ref<engine::Node>& idle : PoolList)
        if (engine::Node* node = idle.Get()) GetPoolComponent(*node);
}

IPool& PoolComponent::GetPoolComponent(engine::Node& node) {
    AbstractPool* pool = node.GetComponent<AbstractPool>();
    if (!pool) pool = &node.AddComponent<Pool>();
    // This replaces any type authored on the template, which could otherwise name a different
    // pool.
    pool->poolType = poolType;
    return *pool;
}

}  // namespace ringmerge::BufferPool
