// The waypoint walk, frame by frame.
#include "game/world/PathMoveTool.h"

#include <algorithm>
#include <utility>

#include "engine/time/Time.h"
#include "game/util/ComTool.h"

namespace ringmerge {
namespace {

// A snapshot of world positions: children that move later do not change the path.
std::vector<engine::Vector3> ChildPositions(const engine::Node& pathNode) {
    std::vector<engine::Vector3> positions;
    positions.reserve(pathNode.ChildCount());
    for (size_t i = 0; i < pathNode.ChildCount(); ++i)
        positions.push_back(pathNode.GetChild(i)->Position());
    return positions;
}

}  // namespace

PathMoveTool::PathMoveTool(engine::Node& moveNode, std::function<float()> speedFunc,
                           std::function<void()> moveEndAction, const engine::Node& pathNode, MoveLoopType loop,
                           std::function<void(int)> pathIndexCallBack, bool isLookAtEndPos)
    : PathMoveTool(moveNode, std::move(speedFunc), std::move(moveEndAction), ChildPositions(pathNode), loop,
                   std::move(pathIndexCallBack), isLookAtEndPos) {}

PathMoveTool::PathMoveTool(engine::Node& moveNode, std::function<float()> speedFunc,
                           std::function<void()> moveEndAction, std::vector<engine::Vector3> pathList,
                           MoveLoopType loop, std::function<void(int)> pathIndexCallBack, bool isLookAtEndPos)
    : BaseMoveTool(moveNode, std::move(speedFunc), std::move(moveEndAction), loop),
      PathList(std::move(pathList)),
      PathIndexCallBack(std::move(pathIndexCallBack)),
      isLookAtEndPos(isLookAtEndPos) {}

// The node starts on waypoint 0 while that is still the one being approached, so the first step
// with a nonzero speed reaches it at distance zero and reports index 0.
void PathMoveTool::StartMove() {
    if (IsMoving() || !moveNode) return;
    if (PathList.empty()) {
        LogTool::WarnLog(this, "StartMove: the path has no points");
        return;
    }
    pathIndex = 0;
    leftDistance = 0.0f;
    moveNode->SetPosition(PathList.front());
    Begin(Move());
}

engine::Routine PathMoveTool::Move() {
    // Kept so that Step can tell whether this run is still the current one after a callback.
    const engine::RoutineHandle self = moveRoutine;
    do {
        co_await engine::NextFrame{};
    } while (Step(self));
}

bool PathMoveTool::Step(engine::RoutineHandle self) {
    engine::Node* node = moveNode.Get();
    if (!node) return false;
    const float speed = Speed();
    // A speed of zero is a pause: the routine stays alive and asks again next frame.
    if (speed == 0.0f) return true;
    leftDistance = speed * engine::Time::DeltaTime();
    // A lap's worth of waypoints at most, so that a path whose points coincide cannot hold the frame.
    for (size_t reached = 0; reached < PathList.size(); ++reached) {
        const engine::Vector3 target = PathList[static_cast<size_t>(pathIndex)];
        const float distance = engine::Vector3::Distance(node->Position(), target);
        // A waypoint exactly one step away counts as reached. With a step of 5 and waypoints 2 and
        // then 4 units ahead, the node reaches the first, has 3 left and ends 3 units towards the
        // second.
        if (distance > leftDistance) {
            const engine::Vector3 next = engine::Vector3::MoveTowards(node->Position(), target, leftDistance);
            // Turns before moving, because Face compares with the node's present position and
            // would find no direction once it is there.
            Face(*node, next);
            node->SetPosition(next);
            leftDistance = 0.0f;
            return true;
        }
        leftDistance -= distance;
        Face(*node, target);
        node->SetPosition(target);
        if (PathIndexCallBack) PathIndexCallBack(pathIndex);
        // The callback may have stopped or restarted the move. The index and the path then no
        // longer belong to this run, so nothing more is touched.
        if (!IsCurrent(self)) return false;
        if (++pathIndex < static_cast<int>(PathList.size())) continue;
        if (moveLoopType == MoveLoopType::Once) {
            Arrive();
            return false;
        }
        // A loop heads straight from the last point to the first. In reverse the list is turned
        // round, so A, B, C becomes C, B, A and index 0 is the point just reached: it is reported
        // again at distance zero, under its new index, before the walk goes on to B.
        pathIndex = 0;
        if (moveLoopType == MoveLoopType::Reverse) std::reverse(PathList.begin(), PathList.end());
    }
    // A whole lap was reached in one frame; the rest of the step is dropped.
    leftDistance = 0.0f;
    return true;
}

// A target equal to the position gives no direction, so the node keeps its rotation.
void PathMoveTool::Face(engine::Node& node, engine::Vector3 target) const {
    if (isLookAtEndPos && target != node.Position()) node.SetRotation(ComTool::GetLookTarget(node, target));
}

}  // namespace ringmerge
