// The navigation agent: walking to its destination at its speed, stopping.
#include "engine/nav/NavAgent.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "tests/engine/math/ExpectVector.h"

namespace engine {
namespace {

// Sends its node's agent to a destination from its update, as a mover does.
class Walker : public Component {
public:
    void Update() override {
        if (!sent) GetNode().GetComponent<NavAgent>()->SetDestination({3, 0, -4});
        sent = true;
    }
    bool sent = false;
};

TEST(NavAgent, WalksStraightToItsDestinationAndStopsThere) {
    Scene scene;
    Node& unit = scene.CreateNode("unit");
    unit.SetPosition({0, 0, 0});
    NavAgent& agent = unit.AddComponent<NavAgent>();
    agent.SetSpeed(2.0f);
    EXPECT_FALSE(agent.PathComplete());
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    unit.AddComponent<Walker>();
    // The destination, 5 away, is set in the first frame's update and walked from that frame: 0.2 a frame.
    for (int f = 1; f <= 24; ++f) {
        scene.Tick(0.1f);
        ASSERT_TRUE(agent.PathComplete());
        EXPECT_NEAR(agent.RemainingDistance(), 5.0f - 0.2f * static_cast<float>(f), 1e-4f) << "frame " << f;
        ExpectNear(unit.Position(), Vector3{3, 0, -4} * (0.04f * static_cast<float>(f)), 1e-4f, "on the line");
    }
    scene.Tick(0.1f);
    scene.Tick(0.1f);
    ExpectNear(unit.Position(), {3, 0, -4}, 0.0f, "arrived, without overshooting");
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
}

TEST(NavAgent, StopAndZeroSpeedHoldItWhereItIs) {
    Scene scene;
    Node& unit = scene.CreateNode("unit");
    NavAgent& agent = unit.AddComponent<NavAgent>();
    agent.SetSpeed(1.0f);
    agent.SetDestination({10, 0, 0});
    scene.Tick(0.5f);
    agent.SetSpeed(0.0f);
    scene.Tick(0.5f);
    ExpectNear(unit.Position(), {0.5f, 0, 0}, 1e-5f, "speed 0");
    EXPECT_NEAR(agent.RemainingDistance(), 9.5f, 1e-5f);
    agent.SetSpeed(1.0f);
    agent.Stop();
    scene.Tick(0.5f);
    ExpectNear(unit.Position(), {0.5f, 0, 0}, 1e-5f, "stopped");
    EXPECT_FALSE(agent.HasPath());
    EXPECT_FALSE(agent.PathComplete());
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
}

}  // namespace
}  // namespace engine
