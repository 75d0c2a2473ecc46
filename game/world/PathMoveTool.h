// Carries a node along a list of waypoints at the speed of its speed function, once, round and round, or back and
// forth, and tells a callback each waypoint it reaches.
#pragma once

#include <functional>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/world/BaseMoveTool.h"

namespace ringmerge {

// Each frame the node goes the frame's distance along the path; a step that reaches a waypoint goes on towards the
// next with what is left of it (at most one lap per frame), so the node keeps its speed however close the waypoints
// are. An empty path is refused with a warning.
class PathMoveTool : public BaseMoveTool {
public:
    std::vector<engine::Vector3> PathList;
    // The waypoint being approached.
    int pathIndex = 0;
    // What is left of the current frame's step.
    float leftDistance = 0.0f;
    // Told the index (in the current order of PathList) of each waypoint just reached.
    std::function<void(int)> PathIndexCallBack;
    // Turns the node towards where it goes.
    bool isLookAtEndPos = false;

    // The path is the world positions of the children of `pathNode`, in child order.
    PathMoveTool(engine::Node& moveNode, std::function<float()> speedFunc, std::function<void()> moveEndAction,
                 const engine::Node& pathNode, MoveLoopType loop = MoveLoopType::Once,
                 std::function<void(int)> pathIndexCallBack = {}, bool isLookAtEndPos = false);
    PathMoveTool(engine::Node& moveNode, std::function<float()> speedFunc, std::function<void()> moveEndAction,
                 std::vector<engine::Vector3> pathList, MoveLoopType loop = MoveLoopType::Once,
                 std::function<void(int)> pathIndexCallBack = {}, bool isLookAtEndPos = false);

    // Puts the node on the first waypoint and starts; nothing while a move is running.
    void StartMove() override;
    void StopMove() override { Halt(); }

private:
    engine::Routine Move();
    // Walks the frame's step; false when the routine must end (arrived, stopped, or the node is gone).
    bool Step(engine::RoutineHandle self);
    // Turns the node towards `target` when it looks where it goes and `target` is elsewhere.
    void Face(engine::Node& node, engine::Vector3 target) const;
};

}  // namespace ringmerge
