// A particle emitter: while it plays (for its authored duration, or until stopped) it emits particles from its node's
// position, a burst at the start and then a steady rate, which fly out, fall with gravity and fade over their lifetime;
// a stop is reported to the action set for it, and live particles fly on until they fade. The renderer draws the live
// particles as camera-facing squares. Templates author "duration", "playOnAwake", "burst", "rate" (per second),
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
        Vector3 position;
        Vector3 velocity;
        float age = 0.0f;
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

    ParticleSystem() = default;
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
    void OnDisable() override { particles.clear(); }
    void Update() override;

    std::span<const Particle> Particles() const { return particles; }
    // The colour of a particle, fading out over its life.
    Color ColorOf(const Particle& particle) const;

private:
    void Emit(int count);
    float NextUnit();

    std::function<void()> stopAction;
    std::vector<Particle> particles;
    float elapsed = 0.0f;
    float owed = 0.0f;  // particles of the steady rate not yet emitted
    uint32_t scatter = 0x9E3779B9u;
    bool playing = false;
};

}  // namespace engine
