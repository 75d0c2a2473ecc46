// State changes through the animator's parameter, and the speeds they bring.
#include "game/util/AnimatorInfo.h"

#include <utility>

namespace ringmerge {

AnimatorInfo<int>::AnimatorInfo(engine::Animator* animator, std::string key)
    : animator(animator), key(std::move(key)) {}

// The animator's parameter is the truth while there is one, so a change made to it elsewhere is
// seen here too.
int AnimatorInfo<int>::CurrentState() const {
    const engine::Animator* current = animator.Get();
    return current ? current->GetInteger(key) : state;
}

bool AnimatorInfo<int>::SetAnimationState(int newState) {
    if (CurrentState() == newState) return true;
    engine::Animator* current = animator.Get();
    if (!current) {
        state = newState;
        return false;
    }
    // Speed belongs to the whole animator, so it is set on every change: going from a state stored
    // at 2 to one without an entry must bring it back to 1.
    current->SetInteger(key, newState);
    current->SetSpeed(SpeedOf(newState));
    return false;
}

void AnimatorInfo<int>::SetAnimationSpeed(int forState, float speed) {
    animationSpeedDict[forState] = speed;
    engine::Animator* current = animator.Get();
    // A speed for another state only waits in the dictionary until SetAnimationState enters that
    // state.
    if (current && current->GetInteger(key) == forState) current->SetSpeed(speed);
}

float AnimatorInfo<int>::SpeedOf(int forState) const {
    const auto found = animationSpeedDict.find(forState);
    return found == animationSpeedDict.end() ? 1.0f : found->second;
}

}  // namespace ringmerge
