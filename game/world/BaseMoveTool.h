// The shared base of the path movers: the node that moves, the speed asked every step, the end action and the loop
// mode, and the one stepped routine on CoDelegator that carries the motion.
#pragma once

#include <functional>

#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"
#include "game/core/LogTool.h"
#include "game/world/MoveLoopType.h"

namespace ringmerge {

// A mover's routine refers to the mover, so a mover stops its routine when it is destroyed and cannot be copied. Its
// end action may start the move again or destroy the mover; other callbacks may stop the move but must not destroy
// the mover. A routine whose node is gone ends without arriving.
class BaseMoveTool : public ILogInterface {
public:
    // Units per second; a missing function or a speed below 0 stands still.
    std::function<float()> speedFunc;
    engine::Ref<engine::Node> moveNode;
    std::function<void()> moveEndAction;
    // Only PathMoveTool honours it.
    MoveLoopType moveLoopType = MoveLoopType::Once;
    bool isMoveEnd = false;

    ~BaseMoveTool() override;
    BaseMoveTool(const BaseMoveTool&) = delete;
    BaseMoveTool& operator=(const BaseMoveTool&) = delete;

    virtual void StartMove() = 0;
    virtual void StopMove() = 0;
    bool IsMoving() const { return static_cast<bool>(moveRoutine); }

protected:
    BaseMoveTool(engine::Node& moveNode, std::function<float()> speedFunc, std::function<void()> moveEndAction,
                 MoveLoopType moveLoopType);

    float Speed() const;
    // Starts the motion on CoDelegator; the routine reads its own handle (moveRoutine) in its first step.
    void Begin(engine::Routine&& routine);
    // Stops the motion and forgets its handle.
    void Halt();
    // True while `self` is still the motion this mover runs (a callback may have stopped or restarted it).
    bool IsCurrent(engine::RoutineHandle self) const { return moveRoutine == self; }
    // The goal is reached: isMoveEnd, then the end action. The routine must end right after, touching nothing.
    void Arrive();

    engine::RoutineHandle moveRoutine;
};

}  // namespace ringmerge
