// What the follow camera takes from the camera it mirrors.
#include "game/util/FollowCamera.h"

#include "engine/resources/FieldReader.h"

namespace ringmerge {

// ReadFields leaves mainCamera empty when none is authored, Awake fills that gap, and LateUpdate
// then copies from it, so the three depend on running in that order.
void FollowCamera::ReadFields(const engine::FieldReader& fields) {
    fields.Optional("mainCamera", mainCamera, engine::Ref<engine::Camera>{});
}

void FollowCamera::Awake() {
    if (!mainCamera) mainCamera = engine::Camera::Main();
    selfCamera = GetNode().GetComponent<engine::Camera>();
    if (!mainCamera || !selfCamera) return;
    // Copied only here, so a later change to either setting on the source does not reach this
    // camera.
    selfCamera->orthographic = mainCamera->orthographic;
    selfCamera->farClipPlane = mainCamera->farClipPlane;
}

void FollowCamera::LateUpdate() {
    const engine::Camera* source = mainCamera.Get();
    engine::Camera* self = selfCamera.Get();
    // Either reference reads as null once its camera is destroyed.
    if (!source || !self) return;
    self->orthographicSize = source->orthographicSize;
    self->fieldOfView = source->fieldOfView;
    const engine::Node& from = source->GetNode();
    engine::Node& to = self->GetNode();
    to.SetPosition(from.Position());
    to.SetRotation(from.Rotation());
}

}  // namespace ringmerge
