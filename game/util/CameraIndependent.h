// An off-screen orthographic camera that renders into a render texture handed to it, for the off-screen render pool.
#pragma once

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Copyable.h"
#include "game/core/AutoBindComponent.h"

namespace ringmerge {

class CameraIndependent : public AutoBindComponent {
public:
    // The camera on its own node, added when missing.
    engine::Ref<engine::Camera> _camera;
    int index = 0;

    ENGINE_COPYABLE(CameraIndependent)
    void ReadFields(const engine::FieldReader& fields) override;
    // Solid-colour clear, orthographic, far plane 50.
    void Awake() override;

    void Init(engine::RenderTexture& renderTexture);
    // Stops rendering into the texture.
    void ClearRenderTexture();
    void SetOrthographicSize(float size);

    engine::RenderTexture* RenderTexture() const;
    engine::Camera* Camera() const { return _camera.Get(); }
};

}  // namespace ringmerge
