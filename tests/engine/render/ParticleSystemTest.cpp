/*
 * Checks when a particle system plays and how often it reports its stop, by ticking a scene past
 * the emitter's duration and by stopping it by hand. A second test shows what a copy takes over
 * from its original.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

TEST(ParticleSystem, PlaysWhenEnabledAndReportsItsStopOnce) {
    Scene scene;
    Node& node = scene.CreateNode("effect");
    // The node stays inactive until duration and stop action are set, because activating it starts
    // the play.
    node.SetActive(false);
    ParticleSystem& emitter = node.AddComponent<ParticleSystem>();
    emitter.duration = 0.25f;
    int stops = 0;
    emitter.SetStopAction([&] { ++stops; });
    node.SetActive(true);
    EXPECT_TRUE(emitter.IsPlaying());
    // Two ticks make 0.2 s, short of the 0.25 s duration; the third reaches 0.3 s and reports the
    // stop.
    for (int i = 0; i < 2; ++i)
        scene.Tick(0.1f);
    EXPECT_EQ(stops, 0);
    scene.Tick(0.1f);
    EXPECT_EQ(stops, 1);
    scene.Tick(0.1f);
    // Stopping an emitter that has already ended reports nothing more; a new Play is needed before
    // Stop counts again.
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
    ParticleSystem& copy = *Instantiate(original).GetComponent<ParticleSystem>();
    EXPECT_EQ(copy.duration, 0.15f);
    EXPECT_FALSE(copy.playOnAwake);
    EXPECT_FALSE(copy.IsPlaying());
    // Had the copy taken the action along, this stop would raise the original's counter.
    copy.Play();
    copy.Stop();
    EXPECT_EQ(stops, 0);
}

}  // namespace
}  // namespace engine
