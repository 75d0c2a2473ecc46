// The hand-over of a clip event to the listener.
#include "game/util/AnimationEvent.h"

#include "engine/anim/AnimationClip.h"

namespace ringmerge {

void AnimationEvent::ModelAnimationEvent(std::string_view arg) {
    if (IAnimationInter* target = sendTarget.Get()) target->OnModelAnimationEvent(GetNode(), arg);
}

void AnimationEvent::OnAnimationEvent(engine::Animator&, const engine::AnimationEvent& event) {
    if (event.name == kEventName) ModelAnimationEvent(event.argument);
}

}  // namespace ringmerge
