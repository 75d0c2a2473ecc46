// What hears that a particle emitter has stopped.
#pragma once

#include "engine/render/ParticleSystem.h"

namespace ringmerge {

class IParticleSystemInter {
public:
    virtual ~IParticleSystemInter() = default;
    virtual void OnParticleSystemFinishEvent(engine::ParticleSystem& ps) = 0;
};

}  // namespace ringmerge
