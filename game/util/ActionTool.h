// Ready-made stepped routines that animate a node: a scale pop, a shake and an eased move. They are returned
// unstarted; the caller starts them on one of its own components, so they stop with it. Each step adds the frame's
// scaled time, applies the value and waits a frame; a routine whose node is gone ends.
#pragma once

#include <functional>

#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"
#include "game/util/EaseCurve.h"

namespace ringmerge {

class ActionTool {
public:
    // Grows linearly from scale 1 to `scaleValue` over half of `allTime`, then back to 1 over the other half.
    static engine::Routine ShowScaleOnesAction(engine::Node& moveNode, float allTime, float scaleValue);
    // Shakes the node diagonally about where it stood, by amplitude × sin(t × frequency), until `allTime` is over;
    // the node keeps its last offset.
    static engine::Routine ShowVibrateAction(engine::Node& moveNode, float allTime, float amplitude, float frequency);
    // Waits `waiteTime` (when positive), then moves the node from where it stood at the start call to `endPos` along
    // `curve` over `endTime`, then calls `actionEnd` with the node when one is given.
    static engine::Routine ShowMoveAction(engine::Node& moveNode, float endTime, engine::Vector3 endPos,
                                          EaseCurve curve, std::function<void(engine::Node&)> actionEnd,
                                          float waiteTime);
};

}  // namespace ringmerge
