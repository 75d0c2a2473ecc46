// A particle emitter stand-in: it plays for its authored duration (or until stopped) and then reports its stop to the
// action set for it. Nothing is drawn. Templates author "duration" and "playOnAwake".
#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Copyable.h"

namespace engine {

class ParticleSystem : public Component {
public:
    float duration = 1.0f;
    bool playOnAwake = true;

    ParticleSystem() = default;
    // A copy is not playing and has no stop action: that belongs to whoever set it on the original.
    ParticleSystem(const ParticleSystem& other)
        : Component(other), duration(other.duration), playOnAwake(other.playOnAwake) {}
    ENGINE_COPYABLE(ParticleSystem)

    void ReadFields(const FieldReader& fields) override;

    void Play();
    void Stop();
    bool IsPlaying() const { return playing; }
    bool IsStopped() const { return !playing; }
    // Called once each time a play ends, by its duration or by Stop.
    void SetStopAction(std::function<void()> action) { stopAction = std::move(action); }

    void OnEnable() override;
    void Update() override;

private:
    std::function<void()> stopAction;
    float elapsed = 0.0f;
    bool playing = false;
};

}  // namespace engine
