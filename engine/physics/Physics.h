// Physics settings shared by every world (which layer pairs collide) and the queries on the current scene's world.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Layers.h"

namespace engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;  // alive until the end of the frame
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
};

class Physics {
public:
    // Every layer except "Ignore Raycast".
    static constexpr uint32_t DefaultRaycastLayers = ~Layers::MaskOf(2);

    // Switches contacts between colliders of layers `a` and `b` off (or back on); triggers included. Every pair is
    // on at start-up.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    static bool LayersCollide(int a, int b) {
        return a >= 0 && a < Layers::Count && (collisionMasks[static_cast<size_t>(a)] & Layers::MaskOf(b)) != 0;
    }

    // The nearest collider (triggers included) of `layerMask` that a ray from `origin` along `direction` enters
    // within `maxDistance`, in the current scene's world; none without a world.
    static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                                             uint32_t layerMask = DefaultRaycastLayers);

private:
    friend class PhysicsWorld;

    // Counts the changes of the switch, so that worlds test their resting pairs again after one.
    static inline uint64_t switchChanges = 0;
    static inline std::array<uint32_t, Layers::Count> collisionMasks = [] {
        std::array<uint32_t, Layers::Count> masks{};
        masks.fill(Layers::Everything);
        return masks;
    }();
};

}  // namespace engine
