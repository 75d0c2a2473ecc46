// The stage of a window's model turntable (a ModelShowArtView on the same node): a camera of its own draws whatever
// model sits under the turntable's container into a render texture of the slot's size in screen pixels, which a raw
// image of the window shows; the container turns about its vertical axis. The camera frames the model from its
// bounds, seen from the front and a little above, so a unit and a whole house both fill the slot. The texture is
// made once and resized only when the slot's pixel size changes. Templates author "mImage", the path of the raw image.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/RawImage.h"

namespace ringmerge {

class ModelShowArtView;

class ModelShowStage : public engine::Component {
public:
    static constexpr float ViewPitch = 20.0f;  // degrees above the model's front
    static constexpr float Margin = 1.08f;     // room around the model's outline
    static constexpr int MaxTextureSize = 2048;

    engine::Ref<engine::RawImage> mImage;

    void ReadFields(const engine::FieldReader& fields) override;
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    const engine::Camera* ModelCamera() const { return modelCamera.Get(); }
    const engine::RenderTexture* Texture() const { return texture.get(); }

private:
    // The model's extent in the container's space: its reach from the vertical axis and its height span.
    struct Extent {
        float radius = 0.0f;
        float bottom = 0.0f;
        float top = 0.0f;
        bool any = false;
    };
    Extent MeasureModel(const engine::Node& container);
    // To the pixels of the node that shows the texture.
    void SizeTexture(const engine::Node& shown);
    void Frame(const engine::Node& container, const Extent& extent);

    engine::Ref<ModelShowArtView> view;
    engine::Ref<engine::Camera> modelCamera;
    std::unique_ptr<engine::RenderTexture> texture;
    std::vector<engine::MeshRenderer*> renderers;
    float turned = 0.0f;  // seconds the turntable has run since the window showed
};

}  // namespace ringmerge
