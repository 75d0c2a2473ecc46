// Timing a typed-pool effect back to its pool.
#include "game/pool/EffectComponent.h"

#include "engine/resources/FieldReader.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/pool/NodePoolManager.h"

namespace ringmerge::BufferPool {

// Plays an effect whenever its node is enabled and, from Update, asks NodePoolManager to take the
// node back. The timer restarts in ReuseNode, so a reused node gets its full time.
void EffectComponent::ReadFields(const engine::FieldReader& fields) {
    AbstractPool::ReadFields(fields);
    fields.Optional("endTime", endTime, 0.0f);
}

void EffectComponent::Awake() {
    AbstractPool::Awake();
    effect = GetNode().GetComponentInChildren<engine::ParticleSystem>(true);
}

void EffectComponent::OnEnable() {
    if (effect) effect->Play();
}

void EffectComponent::Update() {
    // Without a pool type there is no pool to return to, so the effect stays.
    if (poolType == PoolType::None) return;
    if (endTime == 0.0f) {
        if (!effect || effect->IsStopped()) NodePoolManager::Instance().RecycleNode(GetNode());
        return;
    }
    currentTime += engine::Time::DeltaTime();
    // An endTime of 1.5 with frames of 0.5 seconds returns the node on the third update.
    if (currentTime >= endTime) {
        NodePoolManager::Instance().RecycleNode(GetNode());
        currentTime = 0.0f;
    }
}

}  // namespace ringmerge::BufferPool
