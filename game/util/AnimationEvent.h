// The relay on an animated model's node: the clip events named "ModelAnimationEvent" go on to a listener, with the
// node and the event's argument.
#pragma once

#include <string_view>

#include "engine/anim/AnimationEventListener.h"
#include "engine/scene/Copyable.h"
#include "game/core/AutoBindComponent.h"
#include "game/util/IAnimationInter.h"
#include "game/util/InterfaceRef.h"

namespace ringmerge {

class AnimationEvent : public AutoBindComponent, public engine::AnimationEventListener {
public:
    static constexpr std::string_view kEventName = "ModelAnimationEvent";

    // Set in code by the listener; none is fine.
    InterfaceRef<IAnimationInter> sendTarget;

    ENGINE_COPYABLE(AnimationEvent)

    void ModelAnimationEvent(std::string_view arg);
    void OnAnimationEvent(engine::Animator& animator, const engine::AnimationEvent& event) override;
};

}  // namespace ringmerge
