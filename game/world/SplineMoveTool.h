// Carries a node once along a spline from distance 0 to its length, facing along the curve, and reports the arrival.
#pragma once

#include "engine/spline/Spline.h"
#include "game/world/BaseMoveTool.h"

namespace ringmerge {

// The loop mode is ignored and moveDistance is never reset: a move started again after arriving arrives at once.
class SplineMoveTool : public BaseMoveTool {
public:
    engine::Ref<engine::Spline> spline;
    float moveDistance = 0.0f;

    SplineMoveTool(engine::Node& moveNode, std::function<float()> speedFunc, std::function<void()> moveEndAction,
                   engine::Spline& spline, MoveLoopType loop = MoveLoopType::Once);

    // Puts the node on the spline at moveDistance and goes on from there each frame; nothing while a move is running.
    void StartMove() override;
    void StopMove() override { Halt(); }

private:
    engine::Routine Move();
};

}  // namespace ringmerge
