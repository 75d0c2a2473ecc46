// Keeping the rig at its offset from the followed node.
#include "engine/render/VirtualCamera.h"

#include "engine/resources/FieldReader.h"

namespace engine {

void VirtualCamera::ReadFields(const FieldReader& fields) {
    fields.Optional("Follow", Follow, Ref<Node>());
    fields.Optional("offset", offset, Vector3{0.0f, 20.0f, -20.0f});
}

void VirtualCamera::LateUpdate() {
    if (const Node* target = Follow.Get()) GetNode().SetPosition(target->Position() + offset);
}

}  // namespace engine
