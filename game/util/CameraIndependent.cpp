// The off-screen camera's set-up and its render target.
#include "game/util/CameraIndependent.h"

#include "engine/resources/FieldReader.h"
#include "engine/scene/Node.h"

namespace ringmerge {

void CameraIndependent::ReadFields(const engine::FieldReader& fields) {
    fields.Optional("index", index, 0);
}

void CameraIndependent::Awake() {
    // A camera already on the node is reused, and the settings below overwrite its own.
    engine::Camera& camera = GetNode().GetOrAddComponent<engine::Camera>();
    _camera = &camera;
    camera.clearFlags = engine::CameraClear::SolidColor;
    camera.orthographic = true;
    camera.farClipPlane = 50.0f;
}

void CameraIndependent::Init(engine::RenderTexture& renderTexture) {
    // Nothing is remembered when the camera is absent, so Awake has to run before Init for the
    // texture to take effect.
    if (engine::Camera* camera = _camera.Get()) camera->targetTexture = &renderTexture;
}

void CameraIndependent::ClearRenderTexture() {
    // Only the camera's link is dropped here; Init can give it another texture later.
    if (engine::Camera* camera = _camera.Get()) camera->targetTexture.Reset();
}

void CameraIndependent::SetOrthographicSize(float size) {
    if (engine::Camera* camera = _camera.Get()) camera->orthographicSize = size;
}

engine::RenderTexture* CameraIndependent::RenderTexture() const {
    const engine::Camera* camera = _camera.Get();
    // Null means either that there is no camera or that it has no target texture at the moment.
    return camera ? camera->targetTexture.Get() : nullptr;
}

}  // namespace ringmerge
