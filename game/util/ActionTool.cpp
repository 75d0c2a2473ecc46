// The three node animations as coroutines.
#include "game/util/ActionTool.h"

#include <cmath>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "game/util/BuiltInCurve.h"

namespace ringmerge {
namespace {

using engine::Mathf::Clamp01;

// Progress of an eased step: the clamped share of `duration` passed, through the curve, clamped again.
float Eased(const ICurve& curve, float t, float duration) {
    // Both clamps matter: the inner one holds the input at 1 when a frame overshoots the duration,
    // the outer one cuts off a curve that leaves 0 to 1, so a move never passes its end point.
    return Clamp01(curve.Evaluate(Clamp01(t / duration)));
}

}  // namespace

// Each half adds time before it applies the scale, so its last step is clamped to exactly `to`.
// With allTime 0.4 and frames of 0.15 s, a half of 0.2 s steps to 75% and then 100%; the surplus
// 0.1 s is dropped and the way back starts again from zero.
engine::Routine ActionTool::ShowScaleOnesAction(engine::Node& moveNode, float allTime, float scaleValue) {
    const engine::Ref<engine::Node> node(&moveNode);
    const ICurve& linear = BuiltInCurve::GetCurve(EaseCurve::Linear);
    const float half = allTime / 2.0f;
    const engine::Vector3 one = engine::Vector3::One();
    const engine::Vector3 big = one * scaleValue;
    for (const auto& [from, to] : {std::pair{one, big}, std::pair{big, one}}) {
        float t = 0.0f;
        do {
            t += engine::Time::DeltaTime();
            node->SetLocalScale(engine::Vector3::Lerp(from, to, Eased(linear, t, half)));
            co_await engine::NextFrame{};
            if (!node) co_return;
        } while (t < half);
    }
}

engine::Routine ActionTool::ShowVibrateAction(engine::Node& moveNode, float allTime, float amplitude, float frequency) {
    const engine::Ref<engine::Node> node(&moveNode);
    const engine::Vector3 origin = moveNode.Position();
    float t = 0.0f;
    for (;;) {
        t += engine::Time::DeltaTime();
        // The sine takes radians, so a frequency of about 6.28 gives one full shake per second.
        // The offset is added to the stored origin, not to the current position, so it cannot
        // accumulate.
        const float o = amplitude * std::sin(t * frequency);
        node->SetPosition(origin + engine::Vector3{o, o, o});
        if (t > allTime) co_return;
        co_await engine::NextFrame{};
        if (!node) co_return;
    }
}

engine::Routine ActionTool::ShowMoveAction(engine::Node& moveNode, float endTime, engine::Vector3 endPos,
                                           EaseCurve curve, std::function<void(engine::Node&)> actionEnd,
                                           float waiteTime) {
    const engine::Ref<engine::Node> node(&moveNode);
    // Read before the wait, so a node that something else moves during the wait snaps back to this
    // point on the first step.
    const engine::Vector3 start = moveNode.Position();
    if (waiteTime > 0.0f) {
        co_await engine::WaitSeconds{waiteTime};
        if (!node) co_return;
    }
    const ICurve& eased = BuiltInCurve::GetCurve(curve);
    float t = 0.0f;
    do {
        t += engine::Time::DeltaTime();
        node->SetPosition(engine::Vector3::Lerp(start, endPos, Eased(eased, t, endTime)));
        co_await engine::NextFrame{};
        if (!node) co_return;
    } while (t < endTime);
    // Runs one frame after the node reached `endPos`, and not at all when the node has gone by
    // then.
    if (actionEnd) actionEnd(*node);
}

}  // namespace ringmerge
