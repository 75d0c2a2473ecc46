// The agent's start, its arrival check and the final placement.
#include "game/world/AgentMoveTool.h"

#include <utility>

namespace ringmerge {

// Lets a navigation agent carry a move while a routine watches for its end. StartMove aims the
// agent and hands CheckArrival to the base class through Begin; StopMove ends it through Halt, and
// arrival ends it through Arrive. The agent and both nodes are held as references that can become
// empty, so they are looked up again before use.
AgentMoveTool::AgentMoveTool(engine::Node& moveNode, std::function<float()> speedFunc,
                             std::function<void()> moveEndAction, engine::NavAgent& agent, engine::Node* endNode,
                             MoveLoopType loop)
    : BaseMoveTool(moveNode, std::move(speedFunc), std::move(moveEndAction), loop), Agent(&agent), endNode(endNode) {
    agent.SetSpeed(0.0f);
}

AgentMoveTool::AgentMoveTool(engine::Node& moveNode, std::function<float()> speedFunc,
                             std::function<void()> moveEndAction, engine::NavAgent& agent, engine::Vector3 endPos,
                             engine::Vector3 endAngle, MoveLoopType loop)
    : BaseMoveTool(moveNode, std::move(speedFunc), std::move(moveEndAction), loop),
      Agent(&agent),
      endPos(endPos),
      endAngle(endAngle) {
    // endNode stays empty with this constructor, so the move ends at endPos and endAngle.
    agent.SetSpeed(0.0f);
}

void AgentMoveTool::StartMove() {
    engine::NavAgent* agent = Agent.Get();
    // While a move is running a second call is ignored, which keeps a single arrival check alive.
    // A missing agent or node also means that no move begins.
    if (IsMoving() || !agent || !moveNode) return;
    if (const engine::Node* end = endNode.Get()) {
        endPos = end->Position();
        endAngle = end->EulerAngles();
    }
    // The agent is placed before it gets its destination, so that its way starts from where the
    // node stands.
    agent->GetNode().SetPosition(moveNode->Position());
    agent->SetSpeed(Speed());
    agent->SetDestination(endPos);
    Begin(CheckArrival());
}

void AgentMoveTool::StopMove() {
    if (engine::NavAgent* agent = Agent.Get()) agent->SetSpeed(0.0f);
    Halt();
}

engine::Routine AgentMoveTool::CheckArrival() {
    for (;;) {
        engine::NavAgent* agent = Agent.Get();
        if (!agent) co_return;
        // The speed is asked at every check, so that a changing speed reaches the agent.
        agent->SetSpeed(Speed());
        co_await engine::WaitSeconds{kCheckInterval};
        // The agent or the node may have been destroyed during the wait, so both are fetched
        // again. If either is gone, the routine ends without calling Arrive.
        agent = Agent.Get();
        engine::Node* node = moveNode.Get();
        if (!agent || !node) co_return;
        // Both conditions must hold: the path is complete and the node is less than 0.1 from the
        // destination. At a distance of 0.25, or exactly 0.1, the loop goes round again.
        if (!agent->PathComplete() ||
            engine::Vector3::Distance(node->Position(), agent->Destination()) >= kArrivalDistance)
            continue;
        // A living end node is asked for its placement at this moment, which may differ from the
        // one stored at the start.
        if (const engine::Node* end = endNode.Get()) {
            node->SetPosition(end->Position());
            node->SetRotation(end->Rotation());
        } else {
            node->SetPosition(endPos);
            node->SetEulerAngles(endAngle);
        }
        // Stopped before Arrive, so that a new move begun from there would not have its speed set
        // back to 0.
        agent->SetSpeed(0.0f);
        Arrive();
        co_return;
    }
}

}  // namespace ringmerge
