// A rigid body: moves its node by velocity under gravity and forces (dynamic), or only where it is told to go
// (kinematic). It has no rotation of its own; colliders on its node and below it move with it.
#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Copyable.h"

namespace engine {

class PhysicsWorld;

enum class ForceMode {
    Force,           // mass-scaled, spread over the next fixed step
    Acceleration,    // spread over the next fixed step, mass ignored
    Impulse,         // mass-scaled, at once
    VelocityChange,  // at once, mass ignored
};

class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    // A copy has the authored settings and none of the motion or the world of the original.
    Rigidbody(const Rigidbody& other)
        : Component(other), mass(other.mass), useGravity(other.useGravity), isKinematic(other.isKinematic) {}
    ENGINE_COPYABLE(Rigidbody)
    // Templates author "mass", "useGravity" and "isKinematic".
    void ReadFields(const FieldReader& fields) override;

    float Mass() const { return mass; }
    // Refused with an error unless positive.
    void SetMass(float value);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value) { useGravity = value; }
    // A kinematic body ignores gravity, forces and its velocity; it moves by MovePosition, and its velocity reads
    // as the motion of its last fixed step. It still stops the dynamic bodies that strike it.
    bool IsKinematic() const { return isKinematic; }
    void SetKinematic(bool value) { isKinematic = value; }

    Vector3 Velocity() const { return velocity; }
    // A non-zero velocity wakes the body.
    void SetVelocity(Vector3 value);
    // Ignored by kinematic bodies; wakes a dynamic one.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // At the start of the next fixed step the body's node is placed at `position`. Meant for kinematic bodies;
    // a dynamic body is moved there and then integrates as usual.
    void MovePosition(Vector3 position);

    // A sleeping body does not move until it is woken (WakeUp, a force, a non-zero velocity); its colliders still
    // touch triggers. It keeps its velocity while asleep. Bodies never fall asleep by themselves.
    void Sleep();
    void WakeUp() { sleeping = false; }
    bool IsSleeping() const { return sleeping; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    // Dynamic and awake: the body moves and reacts to contacts.
    bool IsMoving() const { return !isKinematic && !sleeping; }
    float InverseMass() const { return IsMoving() ? 1.0f / mass : 0.0f; }

    // One fixed step of `step` seconds: pending moves, then gravity and forces (semi-implicit Euler).
    void Integrate(float step, Vector3 gravity);

    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;
    bool sleeping = false;
    bool hasPendingMove = false;
    Vector3 velocity;
    Vector3 pendingAcceleration;
    Vector3 pendingMove;
    PhysicsWorld* world = nullptr;
    uint32_t firstColliderSlot = 0;  // while in a world: the first of its colliders there, which link the rest
};

}  // namespace engine
