// The relays: clip events and emitter stops handed on to their listeners, listeners that are missing or gone, and the
// state hook following the animator in and out of its state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"
#include "game/util/AnimationEvent.h"
#include "game/util/AnimationStateHook.h"
#include "game/util/ParticleSystemEvent.h"

namespace ringmerge {
namespace {

// Records what both relays deliver, in order of arrival. The argument comes as a view, so it is
// copied into a string before it is kept.
class Listener : public engine::Component, public IAnimationInter, public IParticleSystemInter {
public:
    void OnModelAnimationEvent(engine::Node& node, std::string_view arg) override {
        heard.push_back(node.Name() + ":" + std::string(arg));
    }
    void OnParticleSystemFinishEvent(engine::ParticleSystem& ps) override { finished.push_back(&ps); }
    std::vector<std::string> heard;
    std::vector<engine::ParticleSystem*> finished;
};

class RelayFixture : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            scene.Tick(0.1f);
    }
    // Must stay above listener: members are initialised in declaration order, and listener is
    // created inside this scene.
    engine::Scene scene;
    Listener& listener = scene.CreateNode("listener").AddComponent<Listener>();
};

TEST_F(RelayFixture, AnimationEventHandsOnItsNamedEventsWithTheNode) {
    engine::Node& model = scene.CreateNode("model");
    engine::Animator& animator = model.AddComponent<engine::Animator>();
    // Only the events named ModelAnimationEvent are handed on; Footstep lies between them to show
    // that other names are left out.
    animator.AddClip(
        {"Shoot",
         0.45f,
         {{0.15f, "ModelAnimationEvent", "Send"}, {0.25f, "Footstep", "left"}, {0.35f, "ModelAnimationEvent", "End"}}});
    animator.SetDefaultClip("Shoot");
    AnimationEvent& relay = model.AddComponent<AnimationEvent>();
    // Five frames are 0.5 s, just over the 0.45 s clip, so its events have already fired once with
    // no target set, and nothing may break or be heard later.
    Frames(5);
    EXPECT_TRUE(listener.heard.empty());

    relay.sendTarget = &listener;
    // The clip has looped by now. These frames contain one more pass over 0.15 and 0.35, so each
    // event is heard once.
    Frames(5);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"model:Send", "model:End"}));
    relay.ModelAnimationEvent("direct");
    EXPECT_EQ(listener.heard.back(), "model:direct");

    // The listener reference dangles once the component is gone, so from here on only the relay is
    // examined.
    scene.Destroy(listener);
    Frames(5);
    relay.ModelAnimationEvent("after");
    EXPECT_FALSE(relay.sendTarget);
}

TEST_F(RelayFixture, ParticleSystemEventReportsEachStopOfItsEmitter) {
    engine::Node& node = scene.CreateNode("burst");
    engine::ParticleSystem& emitter = node.AddComponent<engine::ParticleSystem>();
    emitter.duration = 0.25f;
    ParticleSystemEvent& relay = node.AddComponent<ParticleSystemEvent>();
    relay.sendTarget = &listener;
    Frames(1);
    // The relay was never given the emitter; it has found the one on its own node by the end of
    // the first frame.
    EXPECT_EQ(relay.ps.Get(), &emitter);
    // Four frames in all make 0.4 s, past the 0.25 s duration, so the emitter runs out by itself.
    // Below, a stop by hand is reported at once, without a frame in between.
    Frames(3);
    EXPECT_EQ(listener.finished, std::vector<engine::ParticleSystem*>{&emitter});
    emitter.Play();
    emitter.Stop();
    EXPECT_EQ(listener.finished.size(), 2u);

    // A relay destroyed before its emitter stops leaves a stop action that does nothing.
    emitter.Play();
    scene.Destroy(relay);
    Frames(1);
    emitter.Stop();
    EXPECT_EQ(listener.finished.size(), 2u);
}

TEST_F(RelayFixture, StateHookFollowsTheAnimatorInAndOut) {
    engine::Animator& animator = scene.CreateNode("model").AddComponent<engine::Animator>();
    animator.AddClip({"Idle", 1.0f, {}});
    animator.AddClip({"Run", 1.0f, {}});
    animator.SetDefaultClip("Idle");
    animator.AddStateRule("state", 1, "Run");
    // The animator takes ownership of the hook; the returned pointer only borrows it and has the
    // type that was passed in, which makes the static_cast valid.
    auto* hook = static_cast<AnimationStateHook*>(animator.AddBehaviour("Run", std::make_unique<AnimationStateHook>()));
    ASSERT_NE(hook, nullptr);
    EXPECT_TRUE(hook->isExit);
    Frames(1);
    EXPECT_TRUE(hook->isExit);
    animator.SetInteger("state", 1);
    Frames(1);
    EXPECT_FALSE(hook->isExit);
    // 1.2 s is longer than the 1 s clip: reaching the end of the clip does not count as leaving
    // the state.
    Frames(12);
    EXPECT_FALSE(hook->isExit);
    // No rule names 0, so Run loses its condition and the animator leaves it.
    animator.SetInteger("state", 0);
    Frames(1);
    EXPECT_TRUE(hook->isExit);
}

}  // namespace
}  // namespace ringmerge
