/*
 * Checks the link that hangs a callback on a phase of the current scene's frame. Each test links,
 * ticks and counts calls, varying whether a scene exists, which side is destroyed first and
 * whether a newer scene has become current in between.
 */
#include "engine/scene/FrameHookLink.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

TEST(FrameHookLink, RunsOncePerFrameOfTheSceneItIsLinkedTo) {
    FrameHookLink link;
    int steps = 0;
    EXPECT_FALSE(link.LinkToCurrentScene(FramePhase::Input, [&](float) { ++steps; }));
    Scene scene;
    EXPECT_TRUE(link.LinkToCurrentScene(FramePhase::Input, [&](float) { ++steps; }));
    // Linking again to the same scene reports success but keeps the first callback; had this one
    // replaced it, two ticks would give 200.
    EXPECT_TRUE(link.LinkToCurrentScene(FramePhase::Input, [&](float) { steps += 100; }));
    scene.Tick(0.1f);
    scene.Tick(0.1f);
    EXPECT_EQ(steps, 2);
}

TEST(FrameHookLink, EitherSideMayEndFirst) {
    int steps = 0;
    {
        Scene scene;
        auto link = std::make_unique<FrameHookLink>();
        link->LinkToCurrentScene(FramePhase::Input, [&](float) { ++steps; });
        // The link goes first here, so the scene's next tick must not reach its callback.
        link.reset();
        scene.Tick(0.1f);
    }
    EXPECT_EQ(steps, 0);

    FrameHookLink link;
    {
        Scene first;
        link.LinkToCurrentScene(FramePhase::Input, [&](float) { ++steps; });
    }
    // The scene's end unlinks the surviving link, which can then be linked to another scene.
    EXPECT_FALSE(link.IsLinked());
    Scene second;
    link.LinkToCurrentScene(FramePhase::Input, [&](float) { ++steps; });
    second.Tick(0.1f);
    EXPECT_EQ(steps, 1);
}

TEST(FrameHookLink, MovingToANewerSceneSilencesTheOlderOne) {
    int outerSteps = 0;
    int innerSteps = 0;
    FrameHookLink link;
    Scene outer;
    link.LinkToCurrentScene(FramePhase::Input, [&](float) { ++outerSteps; });
    Scene inner;
    link.LinkToCurrentScene(FramePhase::Input, [&](float) { ++innerSteps; });
    outer.Tick(0.1f);
    inner.Tick(0.1f);
    EXPECT_EQ(outerSteps, 0);
    EXPECT_EQ(innerSteps, 1);
}

}  // namespace
}  // namespace engine
