// The relay on an emitter's node: each stop of the emitter goes on to a listener, with the emitter.
#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Copyable.h"
#include "game/core/AutoBindComponent.h"
#include "game/util/IParticleSystemInter.h"
#include "game/util/InterfaceRef.h"

namespace ringmerge {

// The emitter stand-in carries its main settings itself, so the emitter is all this holds of it.
class ParticleSystemEvent : public AutoBindComponent {
public:
    // Set in code by the listener; none is fine.
    InterfaceRef<IParticleSystemInter> sendTarget;
    engine::Ref<engine::ParticleSystem> ps;

    ENGINE_COPYABLE(ParticleSystemEvent)
    // Takes the emitter on its node and sets the emitter's stop action.
    void Start() override;

private:
    void OnStopped();
};

}  // namespace ringmerge
