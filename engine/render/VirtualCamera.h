// A follow rig: after the frame's updates it puts its node (a camera's, usually) at a fixed offset from the node it
// follows, so the camera keeps the same view of a moving target. Nothing happens while it follows nothing.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Copyable.h"
#include "engine/scene/Node.h"

namespace engine {

class VirtualCamera final : public Component {
public:
    Ref<Node> Follow;
    // World-space offset from the followed node.
    Vector3 offset{0.0f, 20.0f, -20.0f};

    ENGINE_COPYABLE(VirtualCamera)
    // Templates author "Follow" (a node path, optional) and "offset".
    void ReadFields(const FieldReader& fields) override;
    void LateUpdate() override;
};

}  // namespace engine
