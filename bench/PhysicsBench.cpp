// Cost of one fixed step of the merge world's physics. ManyBodies: 300 producers standing on rings (static spheres)
// and 40 bullets flying from the track towards them, each sent back to the track on its first contact or past its
// range. WorldLoad: the full field, with producers killed and revived, bullets returned to their pool and taken
// again, materials lying on the track and a collector trigger sweeping over them past a build station.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "AllocationCounter.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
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

// Shared by both fields.
constexpr int kBullets = 40;
constexpr float kRingSpacing = 1.5f;
constexpr float kBulletSpeed = 15.0f;

// ManyBodies: a small field.
constexpr int kRings = 10;
constexpr int kProducersPerRing = 30;
constexpr float kTrackRadius = 4.0f;
constexpr float kFirstRingRadius = 6.0f;
constexpr float kRange = 25.0f;

// WorldLoad: the field at the first expansion level, where all nine producer rings stand: the track at radius 10,
// rings from 13 out to 25, bullets reaching 15.2 from the centre, 600 materials lying on the track.
constexpr float kFieldTrackRadius = 10.0f;
constexpr float kFieldFirstRing = 13.0f;
constexpr int kFieldRings = 9;
constexpr int kFieldMaterials = 600;
constexpr float kFieldRange = 15.2f;
constexpr int kUnits = 27;
constexpr long kReviveSteps = 2250;  // 45 s
constexpr int kHitsToKill = 3;
constexpr float kCollectorSpeed = 4.0f;

Vector3 OnCircle(float radius, float degrees) {
    return {radius * std::cos(degrees * Mathf::Deg2Rad), 0.0f, radius * std::sin(degrees * Mathf::Deg2Rad)};
}

// The "Bullet" layer with contacts between two bullets off, as start-up sets it, for one benchmark.
class BulletLayer {
public:
    BulletLayer() { Physics::IgnoreLayerCollision(layer, layer); }
    ~BulletLayer() { Physics::IgnoreLayerCollision(layer, layer, false); }
    BulletLayer(const BulletLayer&) = delete;
    BulletLayer& operator=(const BulletLayer&) = delete;

private:
    const int layer = Layers::Define("Bullet");
};

// Rings of producers under `world`, `countOn(radius)` of them evenly around each ring, every one facing the track;
// `onModel` is given each producer's model, which holds its collider.
template <typename Count, typename OnModel>
void AddRings(Scene& scene, Node& world, int rings, float firstRadius, Count countOn, OnModel onModel) {
    for (int r = 0; r < rings; ++r) {
        Node& ring = scene.CreateNode("Ring", &world);
        const float radius = firstRadius + kRingSpacing * static_cast<float>(r);
        const int count = countOn(radius);
        for (int i = 0; i < count; ++i) {
            Node& producer = scene.CreateNode("Produce", &ring);
            const Vector3 position = OnCircle(radius, 360.0f * static_cast<float>(i) / static_cast<float>(count));
            producer.SetPosition(position);
            producer.SetRotation(Quaternion::LookRotation(-position));
            Node& model = scene.CreateNode("Model", &producer);
            model.AddComponent<SphereCollider>().SetRadius(0.6f);
            onModel(model);
        }
    }
}

// A bullet on the "Bullet" layer: a dynamic body without gravity and a small sphere.
Node& AddBullet(Scene& scene, Node* parent) {
    Node& bullet = scene.CreateNode("Bullet", parent);
    bullet.SetLayer(Layers::NameToLayer("Bullet"));
    bullet.AddComponent<Rigidbody>().SetUseGravity(false);
    bullet.AddComponent<SphereCollider>().SetRadius(0.15f);
    return bullet;
}

// Puts the bullet's node at `start` and fires it at `target`, as a unit does.
void Shoot(Rigidbody& body, Vector3 start, Vector3 target) {
    body.GetNode().SetPosition(start);
    body.SetVelocity(Vector3::Zero());
    body.SetKinematic(false);
    body.AddForce((target - start).Normalized() * kBulletSpeed, ForceMode::VelocityChange);
}

// Runs `warmUp` frames of one fixed step each, calls `reset` (to zero the counts), then times one such frame per
// iteration.
template <typename Reset>
void TimeSteps(benchmark::State& state, Scene& scene, int warmUp, Reset reset) {
    const float step = Time::FixedDeltaTime();
    for (int i = 0; i < warmUp; ++i)
        scene.Tick(step);
    reset();
    AllocationScope scope(state);
    for (auto _ : state)
        scene.Tick(step);
}

benchmark::Counter PerStep(int count) {
    return benchmark::Counter(static_cast<double>(count), benchmark::Counter::kAvgIterations);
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
        Shoot(*body, start, target);
    }
    int shot;
    Rigidbody* body = nullptr;
};

void BM_PhysicsStepManyBodies(benchmark::State& state) {
    const BulletLayer bullets;
    Scene scene;
    PhysicsWorld::Attach(scene);
    Node& world = scene.CreateNode("World");
    AddRings(
        scene, world, kRings, kFirstRingRadius, [](float) { return kProducersPerRing; }, [](Node&) {});
    Node& pool = scene.CreateNode("BulletPool");
    for (int i = 0; i < kBullets; ++i)
        AddBullet(scene, &pool).AddComponent<BenchBullet>(i * 7);

    TimeSteps(state, scene, 500, [] { BenchBullet::hits = 0; });
    state.counters["hits_per_step"] = PerStep(BenchBullet::hits);
}
BENCHMARK(BM_PhysicsStepManyBodies);

// A fixed sequence of numbers in [0, 1), the same on every run.
class Sequence {
public:
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }

private:
    uint32_t state = 12345u;
};

// The producers: a third hit puts a model back in its pool, and it stands again 45 s later.
class Field : public Component {
public:
    struct Producer {
        Node* model;
        int hits = 0;
    };
    struct Revival {
        size_t producer;
        long step;
    };

    void Hit(size_t index) {
        Producer& producer = producers[index];
        if (++producer.hits < kHitsToKill) return;
        producer.hits = 0;
        producer.model->SetActive(false);
        revivals[(firstRevival + pendingRevivals++) % revivals.size()] = {index, step + kReviveSteps};
        ++kills;
    }
    void FixedUpdate() override {
        ++step;
        while (pendingRevivals > 0 && revivals[firstRevival].step <= step) {
            producers[revivals[firstRevival].producer].model->SetActive(true);
            firstRevival = (firstRevival + 1) % revivals.size();
            --pendingRevivals;
        }
    }

    std::vector<Producer> producers;
    std::vector<Revival> revivals;  // a ring of the models waiting, oldest first; room for every producer
    size_t firstRevival = 0;
    size_t pendingRevivals = 0;
    long step = 0;
    static inline int kills = 0;
};

// Which producer a model belongs to.
class ProducerModel : public Component {
public:
    explicit ProducerModel(size_t producer) : index(producer) {}
    size_t index;
};

// The units on the track: each bullet that struck a producer or flew out of range goes back to the pool (its node
// inactive) and is fired again by the next unit in line, at a producer on the inner rings.
class Guns : public Component {
public:
    void FixedUpdate() override {
        for (Node* bullet : bullets)
            if (!bullet->ActiveSelf() || bullet->Position().SqrMagnitude() > kFieldRange * kFieldRange) Fire(*bullet);
    }
    void Fire(Node& bullet) {
        bullet.SetActive(false);
        ++shot;
        const float from = 360.0f / kUnits * static_cast<float>(shot % kUnits) + static_cast<float>(shot / kUnits);
        const Vector3 start = OnCircle(kFieldTrackRadius, from);
        const Vector3 target = OnCircle(kFieldFirstRing + kRingSpacing * static_cast<float>(shot % 2), from + 4.0f);
        bullet.SetActive(true);
        Shoot(*bullet.GetComponent<Rigidbody>(), start, target);
    }

    std::vector<Node*> bullets;
    int shot = 0;
};

// A bullet's side of a hit: the producer counts it and the bullet returns to its pool.
class FieldBullet : public Component, public ICollisionListener {
public:
    void OnCollisionEnter(const Collision& collision) override {
        auto* producer = collision.collider.GetNode().GetComponent<ProducerModel>();
        if (!producer) return;
        GetNode().GetComponent<Rigidbody>()->SetKinematic(true);
        field->Hit(producer->index);
        GetNode().SetActive(false);
        ++hits;
    }
    Field* field = nullptr;
    static inline int hits = 0;
};

// The collector riding with the convoy: it picks up the materials it passes (each goes back to its pool, and a new
// one drops elsewhere on the track) and hears the build station while it overlaps it.
class Collector : public Component, public ITriggerListener {
public:
    void FixedUpdate() override {
        angle += kCollectorSpeed / kFieldTrackRadius * Time::FixedDeltaTime() * Mathf::Rad2Deg;
        body->MovePosition(OnCircle(kFieldTrackRadius, angle));
    }
    void OnTriggerEnter(Collider& other) override {
        Node& node = other.GetNode();
        if (node.Parent() != materials) return;
        node.SetActive(false);
        node.SetPosition(DropPoint(drops));
        node.SetActive(true);
        ++collected;
    }
    void OnTriggerStay(Collider& other) override {
        if (&other.GetNode() == station) ++atStation;
    }
    static Vector3 DropPoint(Sequence& sequence) {
        const float angle = sequence.Next() * 360.0f;
        return OnCircle(kFieldTrackRadius + sequence.Next() - 0.5f, angle) + Vector3{0.0f, 0.2f, 0.0f};
    }

    Rigidbody* body = nullptr;
    Node* materials = nullptr;
    Node* station = nullptr;
    Sequence drops;
    float angle = 0.0f;
    static inline int collected = 0;
    static inline int atStation = 0;
};

void BM_PhysicsStepWorldLoad(benchmark::State& state) {
    const BulletLayer bullets;
    Scene scene;
    PhysicsWorld::Attach(scene);
    Node& world = scene.CreateNode("World");
    Field& field = world.AddComponent<Field>();
    AddRings(
        scene, world, kFieldRings, kFieldFirstRing,
        [](float radius) { return static_cast<int>(radius * 3.1415927f * 2.0f / kRingSpacing); },
        [&](Node& model) {
            model.AddComponent<ProducerModel>(field.producers.size());
            field.producers.push_back({&model});
        });
    field.revivals.resize(field.producers.size());

    Node& materials = scene.CreateNode("Materials", &world);
    Sequence drops;
    for (int i = 0; i < kFieldMaterials; ++i) {
        Node& material = scene.CreateNode("Material", &materials);
        material.SetPosition(Collector::DropPoint(drops));
        SphereCollider& collider = material.AddComponent<SphereCollider>();
        collider.SetRadius(0.2f);
        collider.SetTrigger(true);
    }

    Node& station = scene.CreateNode("Station", &world);
    station.SetPosition(OnCircle(kFieldTrackRadius + 4.0f, 90.0f));
    station.SetRotation(Quaternion::LookRotation(-station.Position()));
    BoxCollider& stationVolume = station.AddComponent<BoxCollider>();
    stationVolume.SetSize({8.0f, 2.0f, 8.0f});  // reaches over the track
    stationVolume.SetTrigger(true);

    Node& convoy = scene.CreateNode("Collector", &world);
    Rigidbody& convoyBody = convoy.AddComponent<Rigidbody>();
    convoyBody.SetKinematic(true);
    SphereCollider& sweep = convoy.AddComponent<SphereCollider>();
    sweep.SetRadius(1.0f);
    sweep.SetTrigger(true);
    Collector& collector = convoy.AddComponent<Collector>();
    collector.body = &convoyBody;
    collector.materials = &materials;
    collector.station = &station;

    // The game takes bullets from their pool with no parent: they fly as root nodes.
    Guns& guns = world.AddComponent<Guns>();
    for (int i = 0; i < kBullets; ++i) {
        Node& bullet = AddBullet(scene, nullptr);
        bullet.AddComponent<FieldBullet>().field = &field;
        bullet.SetActive(false);
        guns.bullets.push_back(&bullet);
    }

    TimeSteps(state, scene, 3000,
              [] { FieldBullet::hits = Field::kills = Collector::collected = Collector::atStation = 0; });
    state.counters["hits_per_step"] = PerStep(FieldBullet::hits);
    state.counters["kills_per_step"] = PerStep(Field::kills);
    state.counters["collected_per_step"] = PerStep(Collector::collected);
    state.counters["steps_at_station"] = PerStep(Collector::atStation);
    state.counters["colliders"] = static_cast<double>(PhysicsWorld::Find(scene)->ColliderCount());
}
BENCHMARK(BM_PhysicsStepWorldLoad);

}  // namespace
