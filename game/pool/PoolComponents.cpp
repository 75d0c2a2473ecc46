// Registration of the pool components by their full class names.
#include "game/pool/PoolComponents.h"

#include "game/core/RegisterComponent.h"
#include "game/pool/BasePool.h"
#include "game/pool/EffectComponent.h"
#include "game/pool/Pool.h"

namespace ringmerge::BufferPool {

void RegisterComponents() {
    RegisterComponent<BasePool>();
    RegisterComponent<Pool>();
    RegisterComponent<EffectComponent>();
}

}  // namespace ringmerge::BufferPool
