// A typed pool of the node pool manager: its nodes carry an AbstractPool (a Pool when their template has none) that
// names this pool's type, so that they can be returned to the manager without naming the pool.
#pragma once

#include "game/pool/BasePoolComponent.h"
#include "game/types/PoolType.h"

namespace ringmerge::BufferPool {

class PoolComponent : public BasePoolComponent {
public:
    PoolType poolType = PoolType::None;

    // Also gives every prepared node its pool type.
    void Start() override;
    IPool& GetPoolComponent(engine::Node& node) override;
};

}  // namespace ringmerge::BufferPool
