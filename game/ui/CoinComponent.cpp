// The two-leg flight, stepped once a frame with an in-out sine ease on each leg.
#include "game/ui/CoinComponent.h"

#include <algorithm>
#include <utility>

#include "engine/random/Random.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"

namespace ringmerge {
namespace {

// Flies a node in two eased legs, out to a random middle point and on to the target. InitAnimation
// starts Fly, which measures each leg with its own clock and asks Eased for the progress; a leg
// without duration counts as finished.
float Eased(float time, float duration) {
    static const engine::EaseFunction ease = engine::EaseFunctionOf(engine::Ease::InOutSine);
    const float p = duration > 0.0f ? std::min(time / duration, 1.0f) : 1.0f;
    return std::clamp(ease(p), 0.0f, 1.0f);
}

}  // namespace

void CoinComponent::SetFlyParam(float mTime) {
    // Fly reads t1 and t2 as it runs, so set them before InitAnimation.
    t1 = 0.7f * mTime;
    t2 = 0.3f * mTime;
}

void CoinComponent::InitAnimation(engine::Vector3 endPos, MoveEnd callback) {
    StartRoutine(Fly(endPos, std::move(callback)));
}

engine::Routine CoinComponent::Fly(engine::Vector3 endPos, MoveEnd callback) {
    // The middle point lies up to 200 left or 250 right of the start, and at least 50 above it.
    const float a = static_cast<float>(engine::Random::Range(-200, 250));
    const float b = static_cast<float>(engine::Random::Range(50, 250));
    const engine::Vector3 start = GetNode().LocalPosition();
    const engine::Vector3 middle = start + engine::Vector3{a, b, 0.0f};
    float time = 0.0f;
    while (true) {
        time += engine::Time::DeltaTime();
        GetNode().SetLocalPosition(engine::Vector3::LerpUnclamped(start, middle, Eased(time, t1)));
        if (time >= t1) break;
        co_await engine::NextFrame{};
    }
    time = 0.0f;
    while (time < t2) {
        // Waits first, because the burst leg has already moved the node in this frame.
        co_await engine::NextFrame{};
        time += engine::Time::DeltaTime();
        GetNode().SetLocalPosition(engine::Vector3::LerpUnclamped(middle, endPos, Eased(time, t2)));
    }
    // Comes last, so the callback may take the node over: the flight does not touch it again.
    if (callback) callback(GetNode());
}

}  // namespace ringmerge
