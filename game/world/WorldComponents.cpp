// The world's template vocabulary.
#include "game/world/WorldComponents.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "game/core/RegisterComponent.h"
#include "game/world/BuildComponent.h"
#include "game/world/HouseComponent.h"
#include "game/world/LoadComponent.h"
#include "game/world/PathComponent.h"
#include "game/world/TouchBuildMaterialComponent.h"
#include "game/world/TouchCollectMaterialComponent.h"
#include "game/world/WorldComponent.h"

namespace ringmerge {

// Sets up what the world's templates refer to: the "Bullet" layer, with collisions inside it
// switched off, and the seven component types. The layer is defined first because the collision
// rule needs the index that Define returns.
void RegisterWorldComponents() {
    const int bullet = engine::Layers::Define("Bullet");
    // Bullets fly through one another.
    engine::Physics::IgnoreLayerCollision(bullet, bullet);
    // Each type is listed by hand, so a further world component that templates are to use needs
    // its own line here.
    RegisterComponent<WorldComponent>();
    RegisterComponent<PathComponent>();
    RegisterComponent<LoadComponent>();
    RegisterComponent<HouseComponent>();
    RegisterComponent<BuildComponent>();
    RegisterComponent<TouchBuildMaterialComponent>();
    RegisterComponent<TouchCollectMaterialComponent>();
}

}  // namespace ringmerge
