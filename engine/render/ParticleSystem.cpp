// Emitter timing and the births of its particles.
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Drawn.h"
#include "engine/scene/Node.h"
#include "engine/resources/FieldReader.h"
#include "engine/time/Time.h"

namespace engine {

// Times an emitter and gives birth to its particles. Play only resets the timing and marks the
// burst as due; Update then advances the clock, hands the burst and the steady rate to Emit, and
// ends the play through Stop once the duration is reached.
void ParticleSystem::ReadFields(const FieldReader& fields) {
    fields.Optional("duration", duration, 1.0f);
    fields.Optional("playOnAwake", playOnAwake, true);
    fields.Optional("burst", burst, 12);
    fields.Optional("rate", rate, 0.0f);
    fields.Optional("lifetime", lifetime, 0.6f);
    fields.Optional("speed", speed, 3.0f);
    fields.Optional("size", size, 0.3f);
    fields.Optional("gravity", gravity, 4.0f);
    fields.Optional("color", color, Color{1.0f, 0.85f, 0.3f, 1.0f});
    fields.Optional("maxParticles", maxParticles, 64);
    if (maxParticles < 0) fields.Field("maxParticles").Error("cannot be negative");
    if (lifetime <= 0.0f) fields.Field("lifetime").Error("must be above 0 seconds");
}

void ParticleSystem::Play() {
    playing = true;
    elapsed = 0.0f;
    owed = 0.0f;
    burstDue = burst;
}

void ParticleSystem::Awake() {
    particles.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
}

// A xorshift step, whose state stays non-zero because it starts so. The top 24 bits fit a float
// exactly, giving values from 0 up to but not including 1.
float ParticleSystem::NextUnit() {
    scatter ^= scatter << 13;
    scatter ^= scatter >> 17;
    scatter ^= scatter << 5;
    return static_cast<float>(scatter >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Emit(int count) {
    if (count <= 0 || !Drawn::Any()) return;
    // Faded particles go first, so that they do not count towards maxParticles.
    std::erase_if(particles, [this](const Particle& particle) { return AgeOf(particle) >= particle.lifetime; });
    const Vector3 origin = GetNode().Position();
    for (int i = 0; i < count && particles.size() < static_cast<size_t>(std::max(maxParticles, 0)); ++i) {
        // Out and up, spread over the upper half of a sphere.
        const float turn = NextUnit() * 2.0f * Mathf::PI;
        // Between 0.2 and 1, so the root below is real and the direction has length 1.
        const float rise = 0.2f + 0.8f * NextUnit();
        const float out = std::sqrt(1.0f - rise * rise);
        const Vector3 direction{std::cos(turn) * out, rise, std::sin(turn) * out};
        const Particle& born = particles.emplace_back(
            Particle{origin, direction * (speed * (0.5f + 0.5f * NextUnit())), clock, lifetime * (0.7f + 0.3f * NextUnit())});
        liveUntil = std::max(liveUntil, clock + born.lifetime);
    }
}

Color ParticleSystem::ColorAt(float age, float life) const {
    Color drawn = color;
    drawn.a *= 1.0f - std::clamp(age / life, 0.0f, 1.0f);
    return drawn;
}

void ParticleSystem::Stop() {
    if (!playing) return;
    // Cleared before the action runs, so an action that calls Play starts a new play and one that
    // calls Stop does nothing.
    playing = false;
    if (stopAction) stopAction();
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    const float dt = Time::DeltaTime();
    // Advances even when not playing, so particles still in flight after a stop go on ageing.
    clock += dt;
    if (!playing) return;
    Emit(burstDue);
    burstDue = 0;
    // The fraction carries over: at rate 10 and a step of 0.25 s, 2.5 are owed, 2 are born and 0.5
    // waits.
    owed += rate * dt;
    const int due = static_cast<int>(owed);
    owed -= static_cast<float>(due);
    Emit(due);
    elapsed += dt;
    if (elapsed >= duration) Stop();
}

}  // namespace engine
