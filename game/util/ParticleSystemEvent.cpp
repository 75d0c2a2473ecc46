// The emitter's stop action and its hand-over.
#include "game/util/ParticleSystemEvent.h"

#include "engine/scene/Node.h"

namespace ringmerge {

void ParticleSystemEvent::Start() {
    ps = GetNode().GetComponent<engine::ParticleSystem>();
    engine::ParticleSystem* emitter = ps.Get();
    if (!emitter) return;
    // The action outlives nothing it refers to: it holds this relay by a checked reference.
    emitter->SetStopAction([self = engine::Ref<ParticleSystemEvent>(this)] {
        if (ParticleSystemEvent* relay = self.Get()) relay->OnStopped();
    });
}

void ParticleSystemEvent::OnStopped() {
    engine::ParticleSystem* emitter = ps.Get();
    IParticleSystemInter* target = sendTarget.Get();
    if (emitter && target) target->OnParticleSystemFinishEvent(*emitter);
}

}  // namespace ringmerge
