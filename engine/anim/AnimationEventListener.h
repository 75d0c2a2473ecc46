// What receives animation events: a component on the animator's node that implements this hears every event its
// animator's clips raise, as a relay component does.
#pragma once

namespace engine {

class Animator;
struct AnimationEvent;

class AnimationEventListener {
public:
    virtual ~AnimationEventListener() = default;
    virtual void OnAnimationEvent(Animator& animator, const AnimationEvent& event) = 0;
};

}  // namespace engine
