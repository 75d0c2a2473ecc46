// The pooled model of a bullet in flight: a node of the BulletConfig table (keyed by unit level) with a rigid body.
// Launched from a muzzle, it flies until it strikes a producer, leaves the range or has flown 10 s, and then goes
// back to its pool.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsListeners.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Copyable.h"
#include "game/config/PoolConfigInfo.h"
#include "game/pool/BaseConfigPool.h"

namespace ringmerge {

class BulletComponent : public BufferPool::BaseConfigPool<BulletConfigInfo>, public engine::ICollisionListener {
public:
    // Launch speed, track units per second.
    static constexpr float BulletSpeed = 15.0f;
    static constexpr float MaxFlyTime = 10.0f;

    // Aim point given at launch.
    engine::Vector3 endPos{};
    // The first rigid body under the model, found at creation.
    engine::Ref<engine::Rigidbody> rigid;
    float attackValue = 0.0f;
    // Time since launch.
    float currentTime = 0.0f;
    // Distance from the world centre beyond which the bullet is dropped.
    float range = 0.0f;

    BulletComponent() = default;
    // A copy is a bullet at rest.
    BulletComponent(const BulletComponent& other) : BaseConfigPool(other) {}
    ENGINE_COPYABLE(BulletComponent)
    void Awake() override;

    void StartFire(engine::Vector3 endPos, float attackValue, float range);
    // Drops the bullet by range and by time.
    void Update() override;
    // A producer struck takes the hit; anything else lets the bullet fly on.
    void OnCollisionEnter(const engine::Collision& collision) override;

    void ReuseNode() override;
    void RecycleNode() override;

private:
    void BackToPool();
    void Rest();
};

}  // namespace ringmerge
