// Sends a node to a goal with its navigation agent, checks ten times a second whether it is there, and then puts it
// exactly on the goal's position and rotation.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/nav/NavAgent.h"
#include "game/world/BaseMoveTool.h"

namespace ringmerge {

// The goal is the end node's placement, or endPos and endAngle (world Euler angles) without one. An end node that is
// alive when the move starts also leaves its placement in endPos and endAngle, so that its destruction during the
// move still leaves a goal. The loop mode is ignored.
class AgentMoveTool : public BaseMoveTool {
public:
    engine::Ref<engine::NavAgent> Agent;
    engine::Ref<engine::Node> endNode;
    engine::Vector3 endPos{};
    engine::Vector3 endAngle{};

    // Both stop the agent (speed 0) until the move starts.
    AgentMoveTool(engine::Node& moveNode, std::function<float()> speedFunc, std::function<void()> moveEndAction,
                  engine::NavAgent& agent, engine::Node* endNode, MoveLoopType loop = MoveLoopType::Once);
    AgentMoveTool(engine::Node& moveNode, std::function<float()> speedFunc, std::function<void()> moveEndAction,
                  engine::NavAgent& agent, engine::Vector3 endPos, engine::Vector3 endAngle,
                  MoveLoopType loop = MoveLoopType::Once);

    // Puts the agent where the node is and sends it to the goal; nothing while a move is running.
    void StartMove() override;
    // Stops the agent (speed 0) and the arrival check.
    void StopMove() override;

private:
    static constexpr float kCheckInterval = 0.1f;
    static constexpr float kArrivalDistance = 0.1f;

    engine::Routine CheckArrival();
};

}  // namespace ringmerge
