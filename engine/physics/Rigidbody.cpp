// Velocity, forces, sleep and the fixed-step integration of one body.
#include "engine/physics/Rigidbody.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/FieldReader.h"
#include "engine/scene/Node.h"

namespace engine {

// Gathers what callers ask of a body and applies it once per fixed step. Forces collect in
// pendingAcceleration and a requested move in pendingMove until Integrate uses and clears them,
// while impulses change velocity at once. Enabling joins the scene's world only if it already
// exists.
void Rigidbody::ReadFields(const FieldReader& fields) {
    float authoredMass = 1.0f;
    if (fields.Optional("mass", authoredMass, 1.0f)) {
        if (authoredMass > 0.0f)
            mass = authoredMass;
        else
            fields.Field("mass").Error("must be positive");
    }
    fields.Optional("useGravity", useGravity, true);
    fields.Optional("isKinematic", isKinematic, false);
}

void Rigidbody::SetMass(float value) {
    // Written as a negated test so that NaN is refused too; mass is a divisor in AddForce and
    // InverseMass.
    if (!(value > 0.0f)) {
        Log::Error("The rigid body on node \"" + GetNode().Name() + "\" keeps its mass: " + std::to_string(value) +
                   " is not positive");
        return;
    }
    mass = value;
}

void Rigidbody::SetVelocity(Vector3 value) {
    velocity = value;
    if (value != Vector3::Zero()) sleeping = false;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic) return;
    sleeping = false;
    switch (mode) {
        case ForceMode::Force:
            // A force of 10 on a mass of 2 adds 5 here, which a 0.02 step turns into 0.1 of
            // velocity; as an impulse it adds 5 directly.
            pendingAcceleration += force / mass;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration += force;
            break;
        case ForceMode::Impulse:
            velocity += force / mass;
            break;
        case ForceMode::VelocityChange:
            velocity += force;
            break;
    }
}

void Rigidbody::MovePosition(Vector3 position) {
    pendingMove = position;
    hasPendingMove = true;
}

void Rigidbody::Sleep() {
    sleeping = true;
    // Forces gathered before sleeping must not act on waking.
    pendingAcceleration = Vector3::Zero();
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* found = PhysicsWorld::Find(GetScene())) found->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (world) world->RemoveBody(*this);
}

void Rigidbody::Integrate(float step, Vector3 gravity) {
    Node& node = GetNode();
    if (isKinematic) {
        // Measured before the node moves, since afterwards the difference would be zero.
        velocity = hasPendingMove ? (pendingMove - node.Position()) / step : Vector3::Zero();
        if (hasPendingMove) node.SetPosition(pendingMove);
        hasPendingMove = false;
        pendingAcceleration = Vector3::Zero();
        return;
    }
    // Comes before the sleep check, so a sleeping body is still placed.
    if (hasPendingMove) node.SetPosition(pendingMove);
    hasPendingMove = false;
    if (sleeping) return;
    velocity += ((useGravity ? gravity : Vector3::Zero()) + pendingAcceleration) * step;
    pendingAcceleration = Vector3::Zero();
    // Uses the velocity just updated.
    node.SetPosition(node.Position() + velocity * step);
}

}  // namespace engine
