/*
 * Checks the timed movement routines step by step, by running them in frames of a fixed length and
 * comparing the moved node with values worked out by hand. The routines run on a separate host
 * component, so the moved node can be destroyed while its routine is still running. Run collects
 * one reading per frame; tests that must act in between go on with scene.Tick.
 */
#include "game/util/ActionTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/Scene.h"

namespace ringmerge {
namespace {

class Host : public engine::Component {};

class ActionToolTest : public ::testing::Test {
protected:
    engine::Scene scene;
    engine::Node& node = scene.CreateNode("moved");
    Host& host = scene.CreateNode("host").AddComponent<Host>();

    // Starts the routine inside a frame of `dt`, as a component would from its update, then runs frames of `dt`
    // and records x after each step.
    std::vector<float> Run(engine::Routine routine, float dt, int frames, float (*read)(const engine::Node&)) {
        std::vector<float> seen;
        // The tick comes before the start because starting runs the first step at once, with this
        // dt. Five frames of 0.1 s therefore give readings at 0.1 to 0.5 s.
        scene.Tick(dt);
        host.StartRoutine(std::move(routine));
        seen.push_back(read(node));
        for (int i = 1; i < frames; ++i) {
            scene.Tick(dt);
            seen.push_back(read(node));
        }
        return seen;
    }
};

float ScaleX(const engine::Node& n) {
    return n.LocalScale().x;
}
float PositionX(const engine::Node& n) {
    return n.Position().x;
}

TEST_F(ActionToolTest, ScalePopGrowsThenShrinksBackToOne) {
    node.SetLocalScale({3, 3, 3});
    const std::vector<float> scales = Run(ActionTool::ShowScaleOnesAction(node, 0.4f, 1.4f), 0.1f, 5, ScaleX);
    // Growing and shrinking take 0.2 s each: halfway from 1 to 1.4 at 0.1 s, the peak at 0.2 s,
    // then back. The starting scale of 3 plays no part.
    const float expected[] = {1.2f, 1.4f, 1.2f, 1.0f, 1.0f};
    for (size_t i = 0; i < scales.size(); ++i)
        EXPECT_NEAR(scales[i], expected[i], 1e-6) << "step " << i;
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

TEST_F(ActionToolTest, MoveWaitsFromTheStartPositionAtTheCallAndCallsBackAtTheEnd) {
    int ended = 0;
    auto onEnd = [&](engine::Node& n) {
        EXPECT_EQ(&n, &node);
        ++ended;
    };
    engine::Routine move = ActionTool::ShowMoveAction(node, 0.2f, {10, 0, 0}, EaseCurve::Linear, onEnd, 0.2f);
    const std::vector<float> xs = Run(std::move(move), 0.1f, 1, PositionX);
    node.SetPosition({100, 0, 0});  // moved meanwhile: the move still starts from where it stood at the call
    scene.Tick(0.1f);
    scene.Tick(0.1f);
    // Half of the 0.2 s move from 0 to 10; a start re-read after the wait would give 55.
    EXPECT_NEAR(PositionX(node), 5.0f, 1e-5);
    scene.Tick(0.1f);
    EXPECT_NEAR(PositionX(node), 10.0f, 1e-5);
    EXPECT_EQ(ended, 0);
    scene.Tick(0.1f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(xs[0], 0.0f);
}

TEST_F(ActionToolTest, MoveWithoutWaitStepsInTheStartCall) {
    const std::vector<float> xs =
        Run(ActionTool::ShowMoveAction(node, 0.4f, {8, 0, 0}, EaseCurve::InQuad, nullptr, 0.0f), 0.1f, 2, PositionX);
    // InQuad squares the elapsed share: 0.1 / 0.4 = 0.25 gives 0.0625, then 0.5 gives 0.25.
    EXPECT_NEAR(xs[0], 8.0f * 0.0625f, 1e-5);
    EXPECT_NEAR(xs[1], 8.0f * 0.25f, 1e-5);
}

TEST_F(ActionToolTest, ShakeKeepsTheOffsetOfItsLastStep) {
    node.SetPosition({1, 1, 1});
    Run(ActionTool::ShowVibrateAction(node, 0.25f, 0.5f, 10.0f), 0.1f, 5, PositionX);
    // The steps fall at 0.1, 0.2 and 0.3 s; the last is the first to pass the 0.25 s duration, and
    // its offset of about 0.07 stays.
    const float o = 0.5f * std::sin(0.3f * 10.0f);
    EXPECT_NEAR(node.Position().y, 1.0f + o, 1e-5);
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

TEST_F(ActionToolTest, EndsQuietlyWhenItsNodeIsDestroyed) {
    Run(ActionTool::ShowScaleOnesAction(node, 1.0f, 2.0f), 0.1f, 1, ScaleX);
    scene.Destroy(node);
    scene.Tick(0.1f);
    scene.Tick(0.1f);
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

}  // namespace
}  // namespace ringmerge
