// Handles of tweens and sequences: small values naming a pooled tween and its generation, so that a handle kept past
// the end of its tween (or of its scene) reads as inactive instead of reaching a reused slot.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class Node;
class Tweens;

class Tween {
public:
    Tween() = default;

    // Playing or waiting out its delay; false once completed, killed or stopped by the loss of its target.
    bool IsActive() const;
    // Seconds of motion, the delay not counted.
    float Duration() const;
    // Seconds of motion played so far.
    float Elapsed() const;

    // Each call below does nothing on an inactive handle.
    Tween& SetEase(Ease ease) { return SetEase(EaseFunctionOf(ease)); }
    Tween& SetEase(EaseFunction ease);
    Tween& SetDelay(float seconds);
    // Ties the tween to a node: Tweens::Kill(node) finds it, and it stops quietly once the node is destroyed.
    // Tweens of a node are tied to it from the start.
    Tween& SetTarget(Node& node);
    // Runs once when the tween reaches its end (not when it is killed without completing).
    Tween& OnComplete(std::function<void()> action);

    // Jumps to `time` seconds of motion (the delay counts as over) and plays on from there; a time at or past the
    // duration completes the tween. Inside a sequence the sequence goes on driving the tween.
    void Goto(float time);
    // Ends the tween; with `complete` it first jumps to its end and completes.
    void Kill(bool complete = false);

    bool operator==(const Tween&) const = default;

protected:
    friend class Tweens;
    Tween(Tweens& owner, uint32_t index, uint32_t generation);

    Ref<Tweens> owner;
    uint32_t index = 0;
    uint32_t generation = 0;
};

// A timeline of tweens, pauses and callbacks. Items are added before it first plays; it then drives the tweens it
// holds (their eases and delays apply within their slots). Its own timeline is linear and ignores SetEase.
class Sequence : public Tween {
public:
    Sequence() = default;

    // Adds `tween` at the current end of the sequence, its slot as long as its delay and duration are then. Refused
    // with a warning for a tween that has started, that belongs to a sequence already, or once the sequence has
    // started (as are intervals and callbacks then).
    Sequence& Append(Tween tween);
    // Adds `tween` to start with the item added last.
    Sequence& Join(Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> action);

private:
    friend class Tweens;
    using Tween::Tween;
};

}  // namespace engine
