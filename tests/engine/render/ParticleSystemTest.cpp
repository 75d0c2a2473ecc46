/*
 * Runs particle emitters through scene ticks of known length and checks when they play, when they
 * call their stop action and where their live particles are. Each test has its own Scene, and time
 * passes only through Tick. Only the test that holds a Drawn::Scope gets particles to look at; the
 * others check timing alone.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Drawn.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

TEST(ParticleSystem, PlaysWhenEnabledAndReportsItsStopOnce) {
    Scene scene;
    Node& node = scene.CreateNode("effect");
    // The node is inactive while the emitter is set up, so the duration and the stop action are in
    // place before enabling it starts the play.
    node.SetActive(false);
    ParticleSystem& emitter = node.AddComponent<ParticleSystem>();
    emitter.duration = 0.25f;
    int stops = 0;
    emitter.SetStopAction([&] { ++stops; });
    node.SetActive(true);
    EXPECT_TRUE(emitter.IsPlaying());
    for (int i = 0; i < 2; ++i)
        scene.Tick(0.1f);
    EXPECT_EQ(stops, 0);
    // Two ticks make 0.2, short of the duration of 0.25; this third one reaches 0.3 and ends the
    // play.
    scene.Tick(0.1f);
    EXPECT_EQ(stops, 1);
    scene.Tick(0.1f);
    emitter.Stop();
    EXPECT_EQ(stops, 1);
    emitter.Play();
    emitter.Stop();
    EXPECT_EQ(stops, 2);
}

TEST(ParticleSystem, ACopyKeepsItsTimingButNeitherItsPlayNorItsStopAction) {
    Scene scene;
    Node& original = scene.CreateNode("effect");
    ParticleSystem& emitter = original.AddComponent<ParticleSystem>();
    emitter.duration = 0.15f;
    emitter.playOnAwake = false;
    int stops = 0;
    emitter.SetStopAction([&] { ++stops; });
    emitter.Play();
    // Copied while the original is playing with an action set, so either one carried over would
    // show below.
    ParticleSystem& copy = *Instantiate(original).GetComponent<ParticleSystem>();
    EXPECT_EQ(copy.duration, 0.15f);
    EXPECT_FALSE(copy.playOnAwake);
    EXPECT_FALSE(copy.IsPlaying());
    copy.Play();
    copy.Stop();
    EXPECT_EQ(stops, 0);
}

std::vector<Vector3> LivePositions(const ParticleSystem& emitter) {
    std::vector<Vector3> positions;
    emitter.ForEachLive([&](const Vector3& position, const Color&) { positions.push_back(position); });
    return positions;
}

TEST(ParticleSystem, ParticlesFallFromTheEmitterAndFadedOnesMakeRoomForNewOnes) {
    Drawn::Scope drawn;
    Scene scene;
    Node& node = scene.CreateNode("effect");
    node.SetActive(false);
    ParticleSystem& emitter = node.AddComponent<ParticleSystem>();
    emitter.burst = 3;
    emitter.maxParticles = 3;
    // The burst already fills maxParticles, so the two particles this rate would add per 0.1 tick
    // find no room until the burst fades.
    emitter.rate = 20.0f;
    emitter.duration = 10.0f;
    emitter.lifetime = 1.0f;
    emitter.gravity = 6.0f;
    node.SetActive(true);
    // Placed after it was enabled, within the frame: the burst is born at its first step, where it stands then.
    EXPECT_TRUE(LivePositions(emitter).empty());
    node.SetPosition({1.0f, 2.0f, 3.0f});
    // A step of zero length bears the burst without moving it, so the positions are exactly the
    // node's.
    scene.Tick(0.0f);
    const std::vector<Vector3> born = LivePositions(emitter);
    ASSERT_EQ(born.size(), 3u);
    for (const Vector3& position : born)
        EXPECT_EQ(position, (Vector3{1.0f, 2.0f, 3.0f}));
    // Equal steps: each particle's height changes by a second difference of -gravity * step^2.
    std::vector<std::vector<Vector3>> steps;
    for (int i = 0; i < 3; ++i) {
        scene.Tick(0.1f);
        steps.push_back(LivePositions(emitter));
        ASSERT_EQ(steps.back().size(), 3u) << "the full emitter takes no new particle while the burst lives";
    }
    // The second difference cancels the birth height and starting speed, which may differ per
    // particle, and leaves -6 * 0.01 = -0.06. Index k must mean the same particle in all three
    // steps.
    for (size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(steps[2][k].y - 2.0f * steps[1][k].y + steps[0][k].y, -6.0f * 0.01f, 1e-4f);
    // Past the burst's lifetime, the steady rate's particles take the room of the faded ones.
    for (int i = 0; i < 10; ++i)
        scene.Tick(0.1f);
    // 1.3 seconds have passed since the birth, beyond the lifetime of 1.
    const std::vector<Vector3> later = LivePositions(emitter);
    EXPECT_EQ(later.size(), 3u);
    for (size_t k = 0; k < 3; ++k)
        EXPECT_NE(later[k], steps[2][k]);
    emitter.Stop();
    // Eleven ticks make 1.1 seconds, so even a particle born just before Stop has outlived its
    // lifetime.
    for (int i = 0; i < 11; ++i)
        scene.Tick(0.1f);
    EXPECT_FALSE(emitter.HasLive());
    EXPECT_TRUE(LivePositions(emitter).empty());
}

TEST(ParticleSystem, WithNothingDrawingAnEmitterKeepsItsTimingButBearsNoParticles) {
    Scene scene;
    Node& node = scene.CreateNode("effect");
    ParticleSystem& emitter = node.AddComponent<ParticleSystem>();
    emitter.duration = 0.15f;
    int stops = 0;
    emitter.SetStopAction([&] { ++stops; });
    emitter.Play();
    scene.Tick(0.1f);
    EXPECT_FALSE(emitter.HasLive());
    scene.Tick(0.1f);
    EXPECT_EQ(stops, 1);
}

}  // namespace
}  // namespace engine
