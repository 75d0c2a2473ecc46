// The walk along the spline by distance.
#include "game/world/SplineMoveTool.h"

#include <algorithm>
#include <utility>

#include "engine/time/Time.h"

namespace ringmerge {

SplineMoveTool::SplineMoveTool(engine::Node& moveNode, std::function<float()> speedFunc,
                               std::function<void()> moveEndAction, engine::Spline& spline, MoveLoopType loop)
    : BaseMoveTool(moveNode, std::move(speedFunc), std::move(moveEndAction), loop), spline(&spline) {}

void SplineMoveTool::StartMove() {
    if (IsMoving()) return;
    Begin(Move());
}

engine::Routine SplineMoveTool::Move() {
    for (;;) {
        engine::Node* node = moveNode.Get();
        const engine::Spline* path = spline.Get();
        if (!node || !path) co_return;
        const float length = path->Length();
        // Held at the end: the spline's distances wrap, and a step past the end must not put the node at the start.
        const float distance = std::min(moveDistance, length);
        node->SetPosition(path->PositionAt(distance));
        const engine::Vector3 tangent = path->TangentAt(distance);
        if (tangent != engine::Vector3::Zero()) node->SetRotation(engine::Quaternion::LookRotation(tangent));
        if (moveDistance >= length) {
            Arrive();
            co_return;
        }
        co_await engine::NextFrame{};
        moveDistance += Speed() * engine::Time::DeltaTime();
    }
}

}  // namespace ringmerge
