// Drives an animator through one integer parameter, with a playback speed per state; without an animator it keeps
// the state in memory. AnimatorInfo<> (or plain AnimatorInfo by deduction) takes int states, AnimatorInfo<T> the
// values of an enumeration T.
#pragma once

#include <string>
#include <type_traits>
#include <unordered_map>

#include "engine/anim/Animator.h"
#include "engine/scene/Object.h"

namespace ringmerge {

template <typename T = int>
class AnimatorInfo;

template <>
class AnimatorInfo<int> {
public:
    engine::Ref<engine::Animator> animator;
    // The state while there is no animator.
    int state = 0;
    // The animator's integer parameter that holds the state.
    std::string key;
    std::unordered_map<int, float> animationSpeedDict;

    AnimatorInfo(engine::Animator* animator, std::string key);

    int CurrentState() const;
    // True, changing nothing, when `newState` is already current; otherwise enters it at its stored speed (1 when
    // none is stored) and returns false.
    bool SetAnimationState(int newState);
    // Stores the speed of `forState`, and applies it at once when that state is current on the animator.
    void SetAnimationSpeed(int forState, float speed);

private:
    float SpeedOf(int forState) const;
};

AnimatorInfo(engine::Animator*, std::string)->AnimatorInfo<int>;

template <typename T>
requires std::is_enum_v<T>
class AnimatorInfo<T> : public AnimatorInfo<int> {
public:
    using AnimatorInfo<int>::AnimatorInfo;

    T AnimationState() const { return static_cast<T>(CurrentState()); }
    bool SetAnimationState(T newState) { return AnimatorInfo<int>::SetAnimationState(ToInt(newState)); }
    void SetAnimationSpeed(T forState, float speed) { AnimatorInfo<int>::SetAnimationSpeed(ToInt(forState), speed); }

private:
    static int ToInt(T value) { return static_cast<int>(value); }
};

}  // namespace ringmerge
