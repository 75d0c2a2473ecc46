// The callbacks the physics world raises during a fixed step. A component takes them by also deriving from one of
// these interfaces; the world calls every live such component on the collider's node and, when the collider sits
// under a rigid body's node, on the body's node too.
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;

struct ContactPoint {
    Vector3 point;
    // Unit direction from the other collider towards this one: the way this one was pushed out.
    Vector3 normal;
    // How deep the two overlapped when the contact was found (positive).
    float depth = 0.0f;
};

// What one side of a new collision learns about it. Valid for the duration of the callback.
struct Collision {
    Collider& collider;      // the other collider: the struck one, for the mover
    Collider& thisCollider;  // the receiver's own collider
    Rigidbody* rigidbody;    // the other collider's body, or null for a static collider
    ContactPoint contact;    // the first contact point
};

class ICollisionListener {
public:
    virtual ~ICollisionListener() = default;
    // Two solid colliders started touching.
    virtual void OnCollisionEnter(const Collision& collision) = 0;
};

// Enter on the step a collider starts overlapping a trigger, Stay on each later step it still does, Exit on the
// first step it no longer does (also when either collider was disabled or deactivated meanwhile).
class ITriggerListener {
public:
    virtual ~ITriggerListener() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace engine
