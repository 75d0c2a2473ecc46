// A billboard: turns its node to face a camera (the main camera unless one is authored), or its back to it, on start
// and, when asked to, every frame.
#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Copyable.h"
#include "game/core/AutoBindComponent.h"

namespace ringmerge {

class LookCamera : public AutoBindComponent {
public:
    engine::Ref<engine::Camera> lookCamera;
    bool isLookBack = false;
    bool needUpdateRefresh = false;

    ENGINE_COPYABLE(LookCamera)
    void ReadFields(const engine::FieldReader& fields) override;
    void Awake() override;
    void Start() override { Refresh(); }
    // After the frame's updates, so that it faces where the camera turned this frame.
    void LateUpdate() override;

    // Turns the node's forward axis against the camera's (along it when isLookBack).
    void Refresh();
};

}  // namespace ringmerge
