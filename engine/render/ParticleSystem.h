// A particle emitter: while it plays (for its authored duration, or until stopped) it emits particles from its node's
// position, a burst at the start (born at its first step) and then a steady rate, which fly out, fall with gravity and fade over their lifetime;
// a stop is reported to the action set for it, and live particles fly on until they fade. A particle keeps only its
// start (origin, velocity, birth on the emitter's clock), so a frame advances the clock alone: where a particle is
// follows in closed form when it is drawn, and faded ones are dropped when room is needed. The renderer draws the live
// particles as camera-facing squares; while nothing draws (see Drawn) emitters keep their timing and stops but give
// birth to no particles. Templates author "duration", "playOnAwake", "burst", "rate" (per second),
// "lifetime", "speed", "size", "gravity", "color" and "maxParticles". Its scatter comes from a generator of its own,
// so that effects never change the game's random sequence.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include "engine/scene/Component.h"
#include "engine/scene/Copyable.h"

namespace engine {

class ParticleSystem : public Component {
public:
    struct Particle {
        Vector3 origin;
        Vector3 velocity;  // at birth
        double born = 0.0;  // on the emitter's clock
        float lifetime = 1.0f;
    };

    float duration = 1.0f;
    bool playOnAwake = true;
    int burst = 12;
    float rate = 0.0f;
    float lifetime = 0.6f;
    float speed = 3.0f;
    float size = 0.3f;
    float gravity = 4.0f;
    Color color{1.0f, 0.85f, 0.3f, 1.0f};
    int maxParticles = 64;

    ParticleSystem() : Component(DrawnKind::Particles) {}
    // A copy is not playing, has no particles and no stop action: that belongs to whoever set it on the original.
    ParticleSystem(const ParticleSystem& other)
        : Component(other),
          duration(other.duration),
          playOnAwake(other.playOnAwake),
          burst(other.burst),
          rate(other.rate),
          lifetime(other.lifetime),
          speed(other.speed),
          size(other.size),
          gravity(other.gravity),
          color(other.color),
          maxParticles(other.maxParticles) {}
    ENGINE_COPYABLE(ParticleSystem)

    void ReadFields(const FieldReader& fields) override;

    void Play();
    void Stop();
    bool IsPlaying() const { return playing; }
    bool IsStopped() const { return !playing; }
    // Called once each time a play ends, by its duration or by Stop.
    void SetStopAction(std::function<void()> action) { stopAction = std::move(action); }

    // Makes room for its most particles once, so that playing allocates nothing.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override {
        particles.clear();
        liveUntil = clock;
    }
    void Update() override;

    // Calls `visit(position, colour)` for every live particle, in the order they were emitted.
    template <typename Visit>
    void ForEachLive(Visit&& visit) const;
    bool HasLive() const { return clock < liveUntil; }

private:
    void Emit(int count);
    float NextUnit();
    float AgeOf(const Particle& particle) const { return static_cast<float>(clock - particle.born); }
    // The colour of a particle of this age, fading out over its life.
    Color ColorAt(float age, float life) const;

    std::function<void()> stopAction;
    std::vector<Particle> particles;  // live and faded, until room is needed
    double clock = 0.0;  // seconds the emitter has been enabled
    double liveUntil = 0.0;  // when its last particle fades
    float elapsed = 0.0f;
    float owed = 0.0f;  // particles of the steady rate not yet emitted
    // The start burst, born at the next step from where the node then stands: an emitter enabled and then placed
    // in the same frame (a pooled effect handed out and moved to its target) bursts at its target.
    int burstDue = 0;
    uint32_t scatter = 0x9E3779B9u;
    bool playing = false;
};

template <typename Visit>
void ParticleSystem::ForEachLive(Visit&& visit) const {
    if (!HasLive()) return;
    for (const Particle& particle : particles) {
        const float age = AgeOf(particle);
        if (age >= particle.lifetime) continue;
        Vector3 position = particle.origin + particle.velocity * age;
        position.y -= 0.5f * gravity * age * age;
        visit(position, ColorAt(age, particle.lifetime));
    }
}

}  // namespace engine
