// The layer-pair switch and the queries routed to the current scene's world.
#include "engine/physics/Physics.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace engine {

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Checked before the layers are used as array indices; a bad call changes nothing.
    if (a < 0 || a >= Layers::Count || b < 0 || b >= Layers::Count) {
        Log::Error("Layer collision between " + std::to_string(a) + " and " + std::to_string(b) +
                   " cannot be switched: layers run from 0 to 31");
        return;
    }
    // Goes up even if the masks stay the same. Each world compares it with the value it last saw
    // and marks its colliders for a new test.
    ++switchChanges;
    if (ignore) {
        // Both masks change together, so LayersCollide gives the same answer for either order of
        // the pair.
        collisionMasks[static_cast<size_t>(a)] &= ~Layers::MaskOf(b);
        collisionMasks[static_cast<size_t>(b)] &= ~Layers::MaskOf(a);
    } else {
        collisionMasks[static_cast<size_t>(a)] |= Layers::MaskOf(b);
        collisionMasks[static_cast<size_t>(b)] |= Layers::MaskOf(a);
    }
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    // A layer `a` out of range reads as ignored.
    return !LayersCollide(a, b);
}

// Returns none as well when there is no current scene.
std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask) {
    Scene* scene = Scene::Current();
    PhysicsWorld* world = scene ? PhysicsWorld::Find(*scene) : nullptr;
    return world ? world->Raycast(origin, direction, maxDistance, layerMask) : std::nullopt;
}

}  // namespace engine
