// Launch, flight limits and hits of a pooled bullet.
#include "game/world/BulletComponent.h"

#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/config/ConfigManager.h"
#include "game/world/PoolTables.h"
#include "game/world/ProduceView.h"
#include "game/world/ProductComponent.h"

namespace ringmerge {

namespace {
// Gives a pooled body one velocity change toward an aim point, then watches it by distance, time
// and collision; each of the three ends in BackToPool. StartFire sets up the shot and RecycleNode
// clears its attack and timer. The body must be at rest before a launch, because the push adds to
// whatever velocity it already has.
constexpr float kMinAim = 0.00001f;
}  // namespace

void BulletComponent::Awake() {
    rigid = GetNode().GetComponentInChildren<engine::Rigidbody>(true);
}

void BulletComponent::StartFire(engine::Vector3 aim, float attack, float reach) {
    endPos = aim;
    attackValue = attack;
    range = reach;
    if (!rigid) return;
    // A hit leaves the body kinematic, and a kinematic body ignores forces, so this must come
    // before AddForce.
    rigid->SetKinematic(false);
    const engine::Vector3 offset = endPos - GetNode().Position();
    const float distance = offset.Magnitude();
    // An aim within 0.00001 of the bullet gives no direction: the division is skipped, no push
    // results, and the limits in Update end the flight.
    const engine::Vector3 direction = distance > kMinAim ? offset / distance : engine::Vector3::Zero();
    rigid->AddForce(direction * BulletSpeed, engine::ForceMode::VelocityChange);
}

void BulletComponent::Update() {
    if (GetNode().Position().Magnitude() > range) {
        BackToPool();
        return;
    }
    currentTime += engine::Time::DeltaTime();
    if (currentTime > MaxFlyTime) BackToPool();
}

void BulletComponent::OnCollisionEnter(const engine::Collision& collision) {
    ProductComponent* product = collision.collider.GetNode().GetComponentInParent<ProductComponent>(true);
    if (!product) return;
    if (rigid) rigid->SetKinematic(true);
    // A node already switched off deals no damage and is not recycled a second time.
    if (!GetNode().ActiveSelf()) return;
    if (product->GetNode().ActiveInHierarchy() && product->produceView)
        product->produceView->BeAttack(attackValue, collision.contact.point);
    BackToPool();
}

void BulletComponent::BackToPool() {
    if (BulletConfig* bullets = ConfigManager::Instance().GetConfig<BulletConfig>()) bullets->RecycleNode(GetNode());
}

void BulletComponent::Rest() {
    if (!rigid) return;
    rigid->SetVelocity(engine::Vector3::Zero());
    rigid->Sleep();
}

void BulletComponent::ReuseNode() {
    Rest();
    GetNode().SetRotation(engine::Quaternion::Identity());
}

void BulletComponent::RecycleNode() {
    attackValue = 0.0f;
    // StartFire does not reset this, so a reused bullet would otherwise start with its last
    // flight's time.
    currentTime = 0.0f;
    Rest();
    GetNode().SetPosition(engine::Vector3::Zero());
    GetNode().SetRotation(engine::Quaternion::Identity());
}

}  // namespace ringmerge
