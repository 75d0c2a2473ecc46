// The node of the effect table: it plays its particle emitter each time it is handed out and returns itself to the
// effect table when the emitter stops.
#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Copyable.h"
#include "engine/scene/Object.h"
#include "game/config/PoolConfigInfo.h"
#include "game/pool/BaseConfigPool.h"

namespace ringmerge::BufferPool {

class EffectConfigPool : public BaseConfigPool<EffectConfigInfo> {
public:
    ENGINE_COPYABLE(EffectConfigPool)

    // Finds the emitter among the descendants and makes it report its stop here instead of playing by itself.
    void Awake() override;
    void OnEnable() override;

private:
    engine::Ref<engine::ParticleSystem> effect;
};

}  // namespace ringmerge::BufferPool
