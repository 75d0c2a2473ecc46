// A behaviour attached to a node. The scene drives its lifecycle: the creation step (Awake) the first time its node
// is active, OnEnable/OnDisable as it becomes live or stops being live (node active in hierarchy and component
// enabled), Start before its first update, the per-frame callbacks while live, and OnDestroy when destroyed.
// A component owns the routines it starts; they stop when it is disabled or destroyed. Templates build components by
// class name and read their authored fields (ReadFields); Instantiate copies them (CloneTo, see Copyable.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/routine/Routine.h"
#include "engine/scene/DrawWatcher.h"
#include "engine/scene/Object.h"

namespace engine {

class FieldReader;
class Node;
class Scene;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    Node& GetNode() const { return *node; }
    Scene& GetScene() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const { return live; }
    bool IsStarted() const { return started; }
    // Which kind of drawn component this is, for the scene's draw watcher; None for the rest.
    DrawnKind Drawn() const { return drawnKind; }
    // The draw watcher's own index of this component, kept for it while the component is live.
    uint32_t DrawnSlot() const { return drawnSlot; }
    void SetDrawnSlot(uint32_t slot) { drawnSlot = slot; }

    // Lifecycle, called by the scene. The per-frame callbacks begin after Start. Their overrides are detected when
    // the component is added, and only components that have them are visited each frame.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Reads the fields a template authors for this component; overrides read their base's fields first.
    virtual void ReadFields(const FieldReader&) {}
    // Adds a copy of this component to `target` and returns it; null for types that do not opt in to copies.
    virtual Component* CloneTo(Node&) const { return nullptr; }

    // Runs the routine's first step now and the rest in later frames, while this component is live.
    // Refused with a warning (the routine is dropped) when the component is not live.
    RoutineHandle StartRoutine(Routine&& routine, std::string_view name = {});
    void StopRoutine(RoutineHandle handle);
    void StopRoutine(const Routine& routine) { StopRoutine(routine.Handle()); }
    void StopRoutine(std::string_view name);
    void StopAllRoutines();

protected:
    explicit Component(DrawnKind kind) : drawnKind(kind) {}
    // A copy has the original's fields, kind and enabled flag, and none of its engine state (node, order, lifecycle).
    Component(const Component& other) : Object(), drawnKind(other.drawnKind), enabled(other.enabled) {}
    // Tells the draw watcher that what this live component draws changed.
    void DrawnLookChanged();

private:
    friend class Node;
    friend class Scene;

    enum Callback : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };

    Node* node = nullptr;
    uint64_t serial = 0;
    uint8_t callbacks = 0;
    DrawnKind drawnKind = DrawnKind::None;
    uint32_t drawnSlot = 0;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool live = false;
    bool destroyed = false;
};

}  // namespace engine
