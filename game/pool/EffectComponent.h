// A self-returning effect of a typed pool: it plays its particle emitter each time it is handed out and goes back
// to its pool after `endTime` seconds, or when the emitter stops if `endTime` is 0.
#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Copyable.h"
#include "engine/scene/Object.h"
#include "game/pool/AbstractPool.h"

namespace ringmerge::BufferPool {

class EffectComponent : public AbstractPool {
public:
    engine::Ref<engine::ParticleSystem> effect;  // found among the descendants at creation
    float currentTime = 0.0f;
    float endTime = 0.0f;  // authored; 0 waits for the emitter

    ENGINE_COPYABLE(EffectComponent)

    void ReadFields(const engine::FieldReader& fields) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void ReuseNode() override { currentTime = 0.0f; }
};

}  // namespace ringmerge::BufferPool
