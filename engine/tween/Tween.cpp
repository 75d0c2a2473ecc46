// Tween and sequence handles: each call finds its pooled tween through the manager and does nothing when it is gone.
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"

namespace engine {

// The handle copies the slot's generation. Tweens::Retire raises the slot's own count, which makes
// this handle and its copies inactive even after the slot is reused.
Tween::Tween(Tweens& tweens, uint32_t slot, uint32_t slotGeneration)
    : owner(&tweens), index(slot), generation(slotGeneration) {}

bool Tween::IsActive() const {
    return Tweens::Find(*this) != nullptr;
}

float Tween::Duration() const {
    const auto* e = Tweens::Find(*this);
    return e ? e->duration : 0.0f;
}

float Tween::Elapsed() const {
    const auto* e = Tweens::Find(*this);
    return e ? e->elapsed : 0.0f;
}

Tween& Tween::SetEase(EaseFunction ease) {
    // A null ease is ignored, since Tweens::Apply calls the function without a check.
    if (auto* e = Tweens::Find(*this); e && ease) e->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* e = Tweens::Find(*this)) e->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetTarget(Node& node) {
    if (auto* e = Tweens::Find(*this)) {
        e->target = &node;
        // Kept apart from the reference so that TargetLost can tell a destroyed node from a tween
        // that never had one.
        e->hasTarget = true;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    if (auto* e = Tweens::Find(*this)) e->onComplete = std::move(action);
    return *this;
}

void Tween::Goto(float time) {
    if (auto* e = Tweens::Find(*this)) owner->Goto(*e, time);
}

void Tween::Kill(bool complete) {
    if (auto* e = Tweens::Find(*this)) owner->KillEntry(*e, complete);
}

Sequence& Sequence::Append(Tween tween) {
    Tweens::AddItem(*this, tween, false);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    Tweens::AddItem(*this, tween, true);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Only the end moves, not lastStart, so a Join after an interval still starts with the last
    // item added.
    if (auto* e = Tweens::Unstarted(*this)) e->duration += std::max(seconds, 0.0f);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> action) {
    if (auto* e = Tweens::Unstarted(*this)) {
        // A callback is an item of zero length at the current end. With lastStart moved here too,
        // a tween joined next starts at the callback's moment.
        e->items.push_back({e->duration, e->duration, Tweens::kNoTween, 0, std::move(action), false});
        e->lastStart = e->duration;
    }
    return *this;
}

}  // namespace engine
