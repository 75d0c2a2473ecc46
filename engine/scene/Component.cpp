// Component state changes that go through the scene, and the routines a component owns.
#include "engine/scene/Component.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

Scene& Component::GetScene() const {
    return node->GetScene();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // A component not yet attached has no node to reach a scene through, so only the flag changes;
    // Node::Attach refreshes it later.
    if (node) GetScene().Refresh(*this);
}

void Component::DrawnLookChanged() {
    if (live) node->TellDrawWatcherIfDrawn();
}

RoutineHandle Component::StartRoutine(Routine&& routine, std::string_view name) {
    // Needs an attached component even when refusing, since the warning reads the node's name.
    if (!live) {
        Log::Warning("A routine cannot start on node \"" + node->Name() + "\": its component is not active");
        return {};
    }
    // The instance slot is the key by which the stops by name and StopAllRoutines find this
    // routine again.
    return GetScene().Routines().Start(std::move(routine), InstanceSlot(), name);
}

void Component::StopRoutine(RoutineHandle handle) {
    // Only the handle is passed on, so ownership is not checked here.
    GetScene().Routines().Stop(handle);
}

void Component::StopRoutine(std::string_view name) {
    GetScene().Routines().Stop(InstanceSlot(), name);
}

void Component::StopAllRoutines() {
    GetScene().Routines().StopOwnedBy(InstanceSlot());
}

}  // namespace engine
