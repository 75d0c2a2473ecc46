// Cost of one fixed step of the merge world's physics: 300 producers standing on rings (static spheres) and 40
// bullets flying from the track towards them, each sent back to the track on its first contact or past its range.
#include <benchmark/benchmark.h>

#include <cmath>

#include "AllocationCounter.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsListeners.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace {

using namespace engine;

constexpr int kRings = 10;
constexpr int kProducersPerRing = 30;
constexpr int kBullets = 40;
constexpr float kTrackRadius = 4.0f;
constexpr float kFirstRingRadius = 6.0f;
constexpr float kRingSpacing = 1.5f;
constexpr float kRange = 25.0f;
constexpr float kBulletSpeed = 15.0f;

Vector3 OnCircle(float radius, float degrees) {
    return {radius * std::cos(degrees * Mathf::Deg2Rad), 0.0f, radius * std::sin(degrees * Mathf::Deg2Rad)};
}

// Fires from the track at a producer and starts over when it strikes something or flies out of range, as the
// game's pooled bullets do.
class BenchBullet : public Component, public ICollisionListener {
public:
    explicit BenchBullet(int seed) : shot(seed) {}
    void Start() override { Launch(); }
    void FixedUpdate() override {
        if (GetNode().Position().SqrMagnitude() > kRange * kRange) Launch();
    }
    void OnCollisionEnter(const Collision&) override {
        body->SetKinematic(true);
        ++hits;
        Launch();
    }
    static inline int hits = 0;

private:
    void Launch() {
        // Spread the shots with the golden angle so that every ring is struck in turn.
        ++shot;
        const float from = static_cast<float>(shot) * 137.508f;
        const float ring = kFirstRingRadius + kRingSpacing * static_cast<float>(shot % kRings);
        const Vector3 start = OnCircle(kTrackRadius, from);
        const Vector3 target = OnCircle(ring, from + 20.0f);
        if (!body) body = GetNode().GetComponent<Rigidbody>();
        GetNode().SetPosition(start);
        body->SetVelocity(Vector3::Zero());
        body->SetKinematic(false);
        body->AddForce((target - start).Normalized() * kBulletSpeed, ForceMode::VelocityChange);
    }
    int shot;
    Rigidbody* body = nullptr;
};

void BM_PhysicsStepManyBodies(benchmark::State& state) {
    Scene scene;
    PhysicsWorld::Attach(scene);
    const int bulletLayer = Layers::Define("Bullet");
    Physics::IgnoreLayerCollision(bulletLayer, bulletLayer);

    Node& world = scene.CreateNode("World");
    for (int r = 0; r < kRings; ++r) {
        Node& ring = scene.CreateNode("Ring", &world);
        const float radius = kFirstRingRadius + kRingSpacing * static_cast<float>(r);
        for (int i = 0; i < kProducersPerRing; ++i) {
            Node& producer = scene.CreateNode("Produce", &ring);
            const Vector3 position = OnCircle(radius, 360.0f * static_cast<float>(i) / kProducersPerRing);
            producer.SetPosition(position);
            producer.SetRotation(Quaternion::LookRotation(-position));  // facing the track
            Node& model = scene.CreateNode("Model", &producer);
            model.AddComponent<SphereCollider>().SetRadius(0.6f);
        }
    }
    Node& pool = scene.CreateNode("BulletPool");
    for (int i = 0; i < kBullets; ++i) {
        Node& bullet = scene.CreateNode("Bullet", &pool);
        bullet.SetLayer(bulletLayer);
        Rigidbody& body = bullet.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        bullet.AddComponent<SphereCollider>().SetRadius(0.15f);
        bullet.AddComponent<BenchBullet>(i * 7);
    }

    const float step = Time::FixedDeltaTime();
    for (int i = 0; i < 500; ++i)
        scene.Tick(step);
    BenchBullet::hits = 0;
    {
        AllocationScope scope(state);
        for (auto _ : state)
            scene.Tick(step);
    }
    state.counters["hits_per_step"] =
        benchmark::Counter(static_cast<double>(BenchBullet::hits), benchmark::Counter::kAvgIterations);
    Physics::IgnoreLayerCollision(bulletLayer, bulletLayer, false);
}
BENCHMARK(BM_PhysicsStepManyBodies);

}  // namespace
