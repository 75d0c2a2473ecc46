// The three movers: arrival, the loop modes, the speed carried past waypoints, stopping, and movers that end or go
// away while their routine runs.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/Scene.h"
#include "engine/spline/Spline.h"
#include "game/world/AgentMoveTool.h"
#include "game/world/PathMoveTool.h"
#include "game/world/SplineMoveTool.h"
#include "tests/engine/math/ExpectVector.h"

namespace ringmerge {
namespace {

using engine::Vector3;

using engine::ExpectNear;
// Moves one node with the path, spline and agent movers and compares its placement after a counted
// number of frames, within this tolerance. Distances follow from speed times frame time times
// frames, so the expected points can be worked out by hand. The fixtures share a scene, the node,
// a speed that the movers read through a callback, and a count of ended moves. The spline and
// agent fixtures add the component their mover needs and choose a speed that suits it.
constexpr float kNear = 1e-4f;

class MoveFixture : public ::testing::Test {
protected:
    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i)
            scene.Tick(dt);
    }
    // The mover gets a function and not a number, so a test can change `speed` in the middle of a
    // move and the next step uses it.
    std::function<float()> Speed() {
        return [this] { return speed; };
    }
    std::function<void()> CountEnds() {
        return [this] { ++ends; };
    }

    // Must stay declared before the node and the components made from it, because members are
    // initialised in the order of declaration.
    engine::Scene scene;
    engine::Node& mover = scene.CreateNode("mover");
    float speed = 1.0f;
    int ends = 0;
    std::vector<int> reached;
};

// An L of two unit legs: (0,0,0) -> (1,0,0) -> (1,0,1).
const std::vector<Vector3> kLegs{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}};

struct LoopCase {
    MoveLoopType loop;
    Vector3 after3Units;
    std::vector<int> reached;
    int ends;
};

TEST_F(MoveFixture, PathModesAfterOneAndAHalfLengths) {
    // Six frames of 0.5 cover 3 units on a path of 2. In Loop the third unit runs along the
    // diagonal from (1,0,1) towards (0,0,0), which gives 1 - 0.707 = 0.293 on x and z.
    const float diagonal = 1.0f / std::sqrt(2.0f);
    const LoopCase cases[] = {
        // Stops on the last waypoint and ends once.
        {MoveLoopType::Once, {1, 0, 1}, {0, 1, 2}, 1},
        // Goes on from the last waypoint straight back to the first.
        {MoveLoopType::Loop, {1 - diagonal, 0, 1 - diagonal}, {0, 1, 2}, 0},
        // Turns round: the list is reversed and its new first point is where the node stands.
        {MoveLoopType::Reverse, {1, 0, 0}, {0, 1, 2, 0, 1}, 0},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.loop));
        reached.clear();
        ends = 0;
        // The tool lives for one pass of the loop. Its destruction stops the Loop and Reverse
        // moves, which would otherwise go on pulling the same node during the next case.
        PathMoveTool tool(mover, Speed(), CountEnds(), kLegs, c.loop, [this](int index) { reached.push_back(index); });
        tool.StartMove();
        ExpectNear(mover.Position(), {0, 0, 0}, kNear, "position");
        Frames(6, 0.5f);
        ExpectNear(mover.Position(), c.after3Units, kNear, "position");
        EXPECT_EQ(reached, c.reached);
        EXPECT_EQ(ends, c.ends);
        EXPECT_EQ(tool.isMoveEnd, c.ends == 1);
        EXPECT_EQ(tool.IsMoving(), c.ends == 0);
        // Reverse turns the tool's own list round, so PathList now starts with the former last
        // point.
        if (c.loop == MoveLoopType::Reverse) {
            EXPECT_EQ(tool.PathList.front(), (Vector3{1, 0, 1}));
        }
    }
}

TEST_F(MoveFixture, PathKeepsItsSpeedPastCloseWaypoints) {
    std::vector<Vector3> dense;
    for (int i = 0; i <= 10; ++i)
        dense.push_back({0.1f * static_cast<float>(i), 0, 0});
    PathMoveTool tool(mover, Speed(), CountEnds(), dense, MoveLoopType::Once,
                      [this](int index) { reached.push_back(index); });
    tool.StartMove();
    // A step covers 0.25 units while the points are 0.1 apart, so one frame must pass several of
    // them. Stopping at each point would leave the node at 0.2 instead of 0.5.
    Frames(2, 0.25f);
    ExpectNear(mover.Position(), {0.5f, 0, 0}, kNear, "position");
    // Indices 0 to 5: the starting point is reported as well.
    EXPECT_EQ(reached.size(), 6u);
    Frames(2, 0.25f);
    ExpectNear(mover.Position(), {1, 0, 0}, kNear, "position");
    EXPECT_EQ(ends, 1);
}

TEST_F(MoveFixture, PathOfChildPositionsLooksWhereItGoesAndStandsStillAtSpeedZero) {
    engine::Node& path = scene.CreateNode("path");
    path.SetPosition({5, 0, 0});
    for (const Vector3& local : kLegs)
        scene.CreateNode("point", &path).SetLocalPosition(local);
    PathMoveTool tool(mover, Speed(), CountEnds(), path, MoveLoopType::Once, {}, true);
    // The children's world positions are taken when the tool is built, so the parent's offset of 5
    // is included.
    EXPECT_EQ(tool.PathList, (std::vector<Vector3>{{5, 0, 0}, {6, 0, 0}, {6, 0, 1}}));
    tool.StartMove();
    // Set after the start: a speed of zero holds the node on the first point without ending the
    // move, and it goes on once the speed returns.
    speed = 0.0f;
    Frames(3, 0.5f);
    ExpectNear(mover.Position(), {5, 0, 0}, kNear, "position");
    speed = 1.0f;
    Frames(1, 0.5f);
    ExpectNear(mover.Forward(), {1, 0, 0}, kNear, "forward");
    // 1.5 units in all, so the node is halfway along the second leg and faces along z.
    Frames(2, 0.5f);
    ExpectNear(mover.Forward(), {0, 0, 1}, kNear, "forward");
}

TEST_F(MoveFixture, PathStopsAndStartsAgainFromItsFirstPoint) {
    PathMoveTool tool(mover, Speed(), CountEnds(), kLegs);
    tool.StartMove();
    Frames(3, 0.5f);
    tool.StopMove();
    Frames(3, 0.5f);
    ExpectNear(mover.Position(), {1, 0, 0.5f}, kNear, "position");
    EXPECT_FALSE(tool.IsMoving());
    // A new start does not resume at (1,0,0.5). It puts the node back on the first point and runs
    // the full 2 units.
    tool.StartMove();
    ExpectNear(mover.Position(), {0, 0, 0}, kNear, "position");
    Frames(4, 0.5f);
    // One end for two starts: stopping is not reported as an end.
    EXPECT_EQ(ends, 1);
}

TEST_F(MoveFixture, PathCallbacksMayStopRestartOrDropTheMover) {
    std::unique_ptr<PathMoveTool> tool;
    // The callback captures `tool` by reference because the pointer is filled only after the
    // lambda has been made.
    tool = std::make_unique<PathMoveTool>(mover, Speed(), CountEnds(), kLegs, MoveLoopType::Once, [&](int index) {
        if (index == 1) tool->StopMove();
    });
    tool->StartMove();
    Frames(3, 0.75f);
    // The second step reaches 1.5 units and so passes the corner with 0.5 left. Stopping in the
    // callback must discard that rest, or the node would stand at (1,0,0.5).
    ExpectNear(mover.Position(), {1, 0, 0}, kNear, "position");
    EXPECT_FALSE(tool->IsMoving());

    // Restarted from its end action it runs round again; dropped from it, nothing is left running.
    tool->PathIndexCallBack = {};
    int laps = 0;
    // The first lap restarts the tool and the second destroys it, both from within its running
    // routine. After calling the action the routine must therefore not touch a tool that may be
    // gone.
    tool->moveEndAction = [&] {
        if (++laps < 2)
            tool->StartMove();
        else
            tool.reset();
    };
    tool->StartMove();
    // Two laps need 4 units and these frames cover up to 5, so some of them run after the tool was
    // destroyed.
    Frames(10, 0.5f);
    EXPECT_EQ(laps, 2);
    EXPECT_EQ(tool, nullptr);
    ExpectNear(mover.Position(), {1, 0, 1}, kNear, "position");
}

TEST_F(MoveFixture, PathGoneMidwayOrEmptyLeavesNothingRunning) {
    {
        // The inner scope destroys the tool after half a unit, and the frames that follow must not
        // move the node any further.
        PathMoveTool tool(mover, Speed(), CountEnds(), kLegs);
        tool.StartMove();
        Frames(1, 0.5f);
    }
    Frames(3, 0.5f);
    ExpectNear(mover.Position(), {0.5f, 0, 0}, kNear, "position");

    engine::LogCapture capture;
    PathMoveTool empty(mover, Speed(), CountEnds(), std::vector<Vector3>{});
    empty.StartMove();
    EXPECT_FALSE(empty.IsMoving());
    EXPECT_EQ(capture.Messages(engine::LogLevel::Warning),
              std::vector<std::string>{"[PathMoveTool]:StartMove: the path has no points"});
}

class SplineFixture : public MoveFixture {
protected:
    SplineFixture() {
        spline.SetControlPointCount(4);
        spline.SetControlPoint(0, {0, 0, 10});
        spline.SetControlPoint(1, {10, 0, 0});
        spline.SetControlPoint(2, {0, 0, -10});
        spline.SetControlPoint(3, {-10, 0, 0});
        spline.Refresh();
        // One second covers 30 % of the curve: three steps reach 90 % and the fourth passes the
        // end. The length is read after Refresh, so that it belongs to the points just set.
        speed = spline.Length() * 0.3f;
    }
    engine::Spline& spline = scene.CreateNode("track").AddComponent<engine::Spline>();
};

TEST_F(SplineFixture, RunsOnceAlongTheCurveAndStopsAtItsEnd) {
    // Loop is asked for on purpose: this mover ends after one run in spite of it.
    SplineMoveTool tool(mover, Speed(), CountEnds(), spline, MoveLoopType::Loop);
    tool.StartMove();
    ExpectNear(mover.Position(), spline.PositionAt(0.0f), kNear, "position");
    Frames(1, 1.0f);
    ExpectNear(mover.Position(), spline.PositionAt(speed), kNear, "position");
    ExpectNear(mover.Forward(), spline.TangentAt(speed), kNear, "forward");
    Frames(2, 1.0f);
    EXPECT_EQ(ends, 0);
    // The fourth step passes the end: the node is held there, not wrapped on round the loop.
    Frames(1, 1.0f);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(tool.isMoveEnd);
    ExpectNear(mover.Position(), spline.PositionAt(spline.Length()), kNear, "position");
    Frames(3, 1.0f);
    EXPECT_EQ(ends, 1);
    // The distance is never reset, so a second start arrives at once.
    tool.StartMove();
    // The end is reported inside StartMove itself, as no frame has run since.
    EXPECT_EQ(ends, 2);
}

TEST_F(SplineFixture, StopsWhereItIs) {
    SplineMoveTool tool(mover, Speed(), CountEnds(), spline);
    tool.StartMove();
    Frames(1, 1.0f);
    tool.StopMove();
    const Vector3 stopped = mover.Position();
    Frames(5, 1.0f);
    // Exact equality is right here, because a stopped mover leaves the position untouched.
    EXPECT_EQ(mover.Position(), stopped);
    EXPECT_EQ(ends, 0);
}

class AgentFixture : public MoveFixture {
protected:
    AgentFixture() { speed = 5.0f; }
    // Frames of 0.05 s until the move ends, at most `limit`; the frames run.
    int FramesUntilEnd(int limit) {
        // Returns `limit` if no end was seen. Since `ends` is not reset, a test that had already
        // counted one would get 0.
        int frames = 0;
        while (ends == 0 && frames < limit) {
            scene.Tick(0.05f);
            ++frames;
        }
        return frames;
    }
    engine::NavAgent& agent = mover.AddComponent<engine::NavAgent>();
};

TEST_F(AgentFixture, WalksToThePointAndTakesItsAngle) {
    AgentMoveTool tool(mover, Speed(), CountEnds(), agent, Vector3{3, 0, 4}, Vector3{0, 90, 0});
    // Building the tool holds the agent still. It gets its speed and destination with StartMove.
    EXPECT_EQ(agent.Speed(), 0.0f);
    tool.StartMove();
    EXPECT_EQ(agent.Speed(), 5.0f);
    EXPECT_EQ(agent.Destination(), (Vector3{3, 0, 4}));
    // Five units at five per second, seen by the next check of the ten a second.
    const int frames = FramesUntilEnd(100);
    // sqrt(9 + 16) = 5 units take 1 s, or 20 frames. A check every 0.1 s falls on every second
    // frame, which allows for up to 22.
    EXPECT_GE(frames, 20);
    EXPECT_LE(frames, 22);
    // Compared exactly: on arrival the node is set on the target and does not stay where the agent
    // came to rest nearby.
    EXPECT_EQ(mover.Position(), (Vector3{3, 0, 4}));
    ExpectNear(mover.Forward(), {1, 0, 0}, kNear, "forward");
    EXPECT_EQ(agent.Speed(), 0.0f);
    EXPECT_TRUE(tool.isMoveEnd);
}

TEST_F(AgentFixture, WalksToTheEndNodeAndTakesItsPlacement) {
    engine::Node& end = scene.CreateNode("end");
    end.SetPosition({-2, 0, 0});
    end.SetEulerAngles({0, 180, 0});
    AgentMoveTool tool(mover, Speed(), CountEnds(), agent, &end);
    tool.StartMove();
    FramesUntilEnd(100);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(mover.Position(), (Vector3{-2, 0, 0}));
    // A turn of 180 degrees about y makes the forward axis point along -z.
    ExpectNear(mover.Forward(), {0, 0, -1}, kNear, "forward");
}

TEST_F(AgentFixture, StoppedItNeitherWalksNorArrives) {
    AgentMoveTool tool(mover, Speed(), CountEnds(), agent, Vector3{3, 0, 4}, Vector3{});
    tool.StartMove();
    Frames(4, 0.05f);
    tool.StopMove();
    const Vector3 stopped = mover.Position();
    // One unit of five was walked before the stop. 60 frames are 3 s, ample for the rest, so
    // getting the limit back means that no end was reported.
    EXPECT_EQ(FramesUntilEnd(60), 60);
    EXPECT_EQ(mover.Position(), stopped);
    EXPECT_EQ(agent.Speed(), 0.0f);
    EXPECT_FALSE(tool.isMoveEnd);
}

}  // namespace
}  // namespace ringmerge
