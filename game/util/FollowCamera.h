// A camera that mirrors another (the main camera unless one is authored): its projection kind and far plane once,
// then its size, field of view and world placement every frame.
#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Copyable.h"
#include "game/core/AutoBindComponent.h"

namespace ringmerge {

class FollowCamera : public AutoBindComponent {
public:
    engine::Ref<engine::Camera> mainCamera;
    // The camera on its own node.
    engine::Ref<engine::Camera> selfCamera;

    ENGINE_COPYABLE(FollowCamera)
    void ReadFields(const engine::FieldReader& fields) override;
    void Awake() override;
    // After the frame's updates, so that it sees where the main camera went this frame.
    void LateUpdate() override;
};

}  // namespace ringmerge
