// A behaviour attached to one state (clip) of an animator: told when the animator enters that state and when it
// leaves it. The animator owns its behaviours.
#pragma once

namespace engine {

class Animator;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator&) {}
    virtual void OnStateExit(Animator&) {}
};

}  // namespace engine
