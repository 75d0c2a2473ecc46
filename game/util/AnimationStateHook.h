// A behaviour on one animator state that tells whether the animator is in it (isExit false) or has left it.
#pragma once

#include <string>

#include "engine/anim/StateMachineBehaviour.h"

namespace ringmerge {

class AnimationStateHook : public engine::StateMachineBehaviour {
public:
    bool isExit = true;
    std::string tag;

    void OnStateEnter(engine::Animator&) override { isExit = false; }
    void OnStateExit(engine::Animator&) override { isExit = true; }
};

}  // namespace ringmerge
