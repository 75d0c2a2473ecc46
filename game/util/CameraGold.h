// The gold burst in front of a camera: the first particle emitter under its node, played when layout data asks.
#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Copyable.h"
#include "engine/scene/Node.h"
#include "game/core/AutoBindComponent.h"

namespace ringmerge {

class CameraGold : public AutoBindComponent {
public:
    engine::Ref<engine::ParticleSystem> particle;

    ENGINE_COPYABLE(CameraGold)
    void Awake() override { particle = GetNode().GetComponentInChildren<engine::ParticleSystem>(); }

    void OnShowGoldEffect() {
        if (engine::ParticleSystem* emitter = particle.Get()) emitter->Play();
    }
};

}  // namespace ringmerge
