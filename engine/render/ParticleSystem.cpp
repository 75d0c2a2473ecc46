// Emitter timing.
#include "engine/render/ParticleSystem.h"

#include "engine/resources/FieldReader.h"
#include "engine/time/Time.h"

namespace engine {

void ParticleSystem::ReadFields(const FieldReader& fields) {
    fields.Optional("duration", duration, 1.0f);
    fields.Optional("playOnAwake", playOnAwake, true);
}

void ParticleSystem::Play() {
    playing = true;
    elapsed = 0.0f;
}

void ParticleSystem::Stop() {
    if (!playing) return;
    playing = false;
    if (stopAction) stopAction();
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    if (!playing) return;
    elapsed += Time::DeltaTime();
    if (elapsed >= duration) Stop();
}

}  // namespace engine
