// The collector: a trigger volume riding with the convoy. Materials it sweeps over are picked up, and overlapping
// the build station tells the world's collection controller that the convoy is there.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsListeners.h"
#include "engine/scene/Component.h"
#include "engine/scene/Copyable.h"

namespace ringmerge {

class WorldView;

class TouchCollectMaterialComponent : public engine::Component, public engine::ITriggerListener {
public:
    ENGINE_COPYABLE(TouchCollectMaterialComponent)

    // Set by the world when it builds its items, cleared when it is destroyed; without it triggers are ignored.
    WorldView* worldView = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace ringmerge
