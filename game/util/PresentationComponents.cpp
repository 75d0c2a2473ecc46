// Registration of the presentation components by their full class names.
#include "game/util/PresentationComponents.h"

#include "game/core/RegisterComponent.h"
#include "game/util/AnimationEvent.h"
#include "game/util/CameraFollow.h"
#include "game/util/CameraGold.h"
#include "game/util/CameraIndependent.h"
#include "game/util/FollowCamera.h"
#include "game/util/LookCamera.h"
#include "game/util/ParticleSystemEvent.h"
#include "game/util/ProjectionComponent.h"

namespace ringmerge {

// Registers the presentation component types one by one, with no condition and no result to check.
// Each type is a template argument, so a new component needs both its include above and a call
// here, and a renamed class stops the build at its call.
void RegisterPresentationComponents() {
    RegisterComponent<FollowCamera>();
    RegisterComponent<CameraIndependent>();
    RegisterComponent<LookCamera>();
    RegisterComponent<CameraGold>();
    RegisterComponent<CameraFollow>();
    RegisterComponent<ProjectionComponent>();
    RegisterComponent<AnimationEvent>();
    RegisterComponent<ParticleSystemEvent>();
}

}  // namespace ringmerge
