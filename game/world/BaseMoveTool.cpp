// The mover's routine bookkeeping on CoDelegator and its arrival.
#include "game/world/BaseMoveTool.h"

#include <algorithm>
#include <utility>

#include "game/core/CoDelegator.h"

namespace ringmerge {

BaseMoveTool::BaseMoveTool(engine::Node& moveNode, std::function<float()> speedFunc,
                           std::function<void()> moveEndAction, MoveLoopType moveLoopType)
    : speedFunc(std::move(speedFunc)),
      moveNode(&moveNode),
      moveEndAction(std::move(moveEndAction)),
      moveLoopType(moveLoopType) {}

BaseMoveTool::~BaseMoveTool() {
    Halt();
}

float BaseMoveTool::Speed() const {
    return speedFunc ? std::max(speedFunc(), 0.0f) : 0.0f;
}

void BaseMoveTool::Begin(engine::Routine&& routine) {
    moveRoutine = routine.Handle();
    CoDelegator::StartRoutine(std::move(routine));
}

void BaseMoveTool::Halt() {
    if (!moveRoutine) return;
    // Without a runner there is nothing left to stop; asking for one would create it.
    if (CoDelegator* runner = CoDelegator::Existing()) runner->Component::StopRoutine(moveRoutine);
    moveRoutine = {};
}

void BaseMoveTool::Arrive() {
    moveRoutine = {};
    isMoveEnd = true;
    // A copy: the action may replace itself or destroy this mover.
    if (std::function<void()> action = moveEndAction) action();
}

}  // namespace ringmerge
