// A scene with a physics world, helpers that place colliders and bodies, and a listener that journals callbacks.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsListeners.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine::test {

using Journal = std::vector<std::string>;

// Writes "<tag> <callback> <other node>" for every callback it hears, and keeps the last collision's contact.
class JournalListener : public Component, public ICollisionListener, public ITriggerListener {
public:
    JournalListener(Journal& out, std::string name) : journal(&out), tag(std::move(name)) {}
    // Of the callbacks here only this one carries a contact, so trigger events leave lastContact
    // untouched.
    void OnCollisionEnter(const Collision& collision) override {
        lastContact = collision.contact;
        Write("CollisionEnter", collision.collider);
    }
    void OnTriggerEnter(Collider& other) override { Write("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Write("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Write("TriggerExit", other); }

    ContactPoint lastContact;

private:
    void Write(const char* what, Collider& other) {
        // A gate that hears a material enter writes "gate TriggerEnter material"; tests compare
        // these strings literally, so the format is part of their expectations.
        journal->push_back(tag + " " + what + " " + other.GetNode().Name());
    }
    Journal* journal;
    std::string tag;
};

// Tests build their nodes in the scene, advance it with Steps and then compare what Take returns.
// Listeners share one journal, which keeps the callbacks of different nodes in the order they were
// heard.
class PhysicsTest : public ::testing::Test {
protected:
    // The position is set after parenting and is a world position, so a scaled or moved parent
    // does not shift the collider.
    template <typename T>
    T& AddCollider(const std::string& name, Vector3 position, Node* parent) {
        Node& node = scene.CreateNode(name, parent);
        node.SetPosition(position);
        return node.AddComponent<T>();
    }
    // The radius is local: under a parent scaled by 3, a radius of 0.5 reaches 1.5.
    SphereCollider& AddSphere(const std::string& name, Vector3 position, float radius, Node* parent = nullptr) {
        SphereCollider& sphere = AddCollider<SphereCollider>(name, position, parent);
        sphere.SetRadius(radius);
        return sphere;
    }
    // The size is given in full edge lengths: a box of height 1 at y = 0 has its top at 0.5.
    BoxCollider& AddBox(const std::string& name, Vector3 position, Vector3 size, Node* parent = nullptr) {
        BoxCollider& box = AddCollider<BoxCollider>(name, position, parent);
        box.SetSize(size);
        return box;
    }
    // A body without gravity on the collider's node.
    static Rigidbody& AddBody(Collider& collider, Vector3 velocity = {}) {
        Rigidbody& body = collider.GetNode().AddComponent<Rigidbody>();
        // With gravity on, the body would pick up speed of its own and drift from the velocity
        // given here.
        body.SetUseGravity(false);
        body.SetVelocity(velocity);
        return body;
    }
    // The tag is a copy of the node's name at this moment; renaming the node later does not change
    // the journal's lines.
    JournalListener& Listen(Collider& collider) {
        return collider.GetNode().AddComponent<JournalListener>(journal, collider.GetNode().Name());
    }
    // A tick as long as the fixed step runs one physics step, so count is the number of steps.
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            scene.Tick(Time::FixedDeltaTime());
    }
    // The journal since the last call.
    Journal Take() { return std::exchange(journal, {}); }

    Scene scene;
    // Must stay below the scene, because members are initialized in order of declaration and the
    // world attaches to a finished scene.
    PhysicsWorld& world = PhysicsWorld::Attach(scene);
    Journal journal;
};

}  // namespace engine::test
