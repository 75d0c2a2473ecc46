// Framing, texture sizing and the turntable's turn, once per frame while the window shows.
#include "game/ui/ModelShowStage.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/resources/FieldReader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ArtViews.h"

namespace ringmerge {

// Draws the model under a turntable's container into a texture that a raw image shows. Awake
// builds the texture and camera once; each LateUpdate then turns the container, measures its
// meshes, sizes the texture and places the camera. Measuring comes before framing, which takes its
// size and distance from the extent.
void ModelShowStage::ReadFields(const engine::FieldReader& fields) {
    fields.Optional("mImage", mImage, engine::Ref<engine::RawImage>{});
}

void ModelShowStage::Awake() {
    view = GetNode().GetComponent<ModelShowArtView>();
    // One pixel is only a starting size; SizeTexture sets the real one once a model is there to
    // show.
    texture = std::make_unique<engine::RenderTexture>(1, 1, 24, engine::RenderTextureFormat::ARGB32);
    texture->name = "ModelShow";
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    engine::Node& eye = GetScene().CreateNode("ModelCamera", &GetNode());
    engine::Camera& camera = eye.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.clearFlags = engine::CameraClear::SolidColor;
    // Zero alpha leaves the area around the model transparent in the texture.
    camera.backgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};
    camera.cullingMask = view ? view->mModelLayer : 1u;
    // The stage owns the texture; the camera and the raw image are only handed its address.
    camera.targetTexture = texture.get();
    modelCamera = &camera;
    if (engine::RawImage* image = mImage.Get()) image->texture = texture.get();
}

void ModelShowStage::OnEnable() {
    // Each enabling starts the turn again from mStartAngleY.
    turned = 0.0f;
}

ModelShowStage::Extent ModelShowStage::MeasureModel(const engine::Node& container) {
    Extent extent;
    renderers.clear();
    container.GetComponentsInChildren(renderers);
    for (const engine::MeshRenderer* renderer : renderers) {
        if (!renderer->Enabled()) continue;
        const engine::Node& node = renderer->GetNode();
        const std::vector<engine::MeshPart>& parts = renderer->Parts();
        for (size_t i = 0; i < parts.size(); ++i) {
            // The corners of the unit primitive (the capsule is 2 tall) where the part places it.
            const float halfHeight = parts[i].shape == engine::PrimitiveShape::Capsule ? 1.0f : 0.5f;
            // The three bits of the corner number pick the signs of x, y and z: corner 5 (binary
            // 101) is +x, -y, +z.
            for (int corner = 0; corner < 8; ++corner) {
                const engine::Vector3 unit{corner & 1 ? 0.5f : -0.5f, corner & 2 ? halfHeight : -halfHeight,
                                           corner & 4 ? 0.5f : -0.5f};
                // Going to world space and back into the container's cancels the container's own
                // turn, so the extent holds steady while it rotates.
                const engine::Vector3 at =
                    container.InverseTransformPoint(node.TransformPoint(renderer->PartPlacements()[i].MultiplyPoint(unit)));
                const float reach = std::sqrt(at.x * at.x + at.z * at.z);
                // The first corner sets the values outright; comparing with the initial zeros
                // would stretch a model spanning 2 to 3 down to 0.
                extent.radius = extent.any ? std::max(extent.radius, reach) : reach;
                extent.bottom = extent.any ? std::min(extent.bottom, at.y) : at.y;
                extent.top = extent.any ? std::max(extent.top, at.y) : at.y;
                extent.any = true;
            }
        }
    }
    return extent;
}

void ModelShowStage::SizeTexture(const engine::Node& shown) {
    const engine::RectTransform* rect = shown.GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = shown.GetComponentInParent<engine::Canvas>();
    if (!rect || !texture) return;
    // The slot at rest, in screen pixels: the window's own open animation scales the picture, not the texture.
    const float factor = canvas ? canvas->ScaleFactor() : 1.0f;
    // At a factor of 2, 300.4 units give 601 pixels; a collapsed slot still gets 1.
    const auto side = [&](float units) {
        return std::clamp(static_cast<int>(std::lround(units * factor)), 1, MaxTextureSize);
    };
    texture->width = side(rect->Size().x);
    texture->height = side(rect->Size().y);
}

void ModelShowStage::Frame(const engine::Node& container, const Extent& extent) {
    engine::Camera& camera = *modelCamera;
    const float pitch = ViewPitch * engine::Mathf::Deg2Rad;
    const float height = extent.top - extent.bottom;
    // The turning model sweeps an upright cylinder; seen from the pitch, its outline is this tall and wide.
    const float seenHeight = height * std::cos(pitch) + 2.0f * extent.radius * std::sin(pitch);
    const float seenWidth = 2.0f * extent.radius;
    const float scale = container.LossyScale().y;
    // The orthographic size is half the view's height, so the width is first turned into the
    // height it needs: a width of 4 at aspect 0.5 needs 8, giving 4.32 with the margin.
    const float halfHeight = 0.5f * std::max(seenHeight, seenWidth / camera.Aspect()) * Margin;
    // Radius of the sphere around the model's centre that holds it at any angle: radius 3 and
    // height 8 give 5, hence a distance of 11.
    const float reach = std::sqrt(extent.radius * extent.radius + 0.25f * height * height);
    const float distance = 2.0f * reach + 1.0f;
    // The stage faces the viewer as the window does; the container alone turns.
    const engine::Quaternion look = GetNode().Rotation() * engine::Quaternion::Euler(ViewPitch, 0.0f, 0.0f);
    const engine::Vector3 centre = container.TransformPoint({0.0f, 0.5f * (extent.top + extent.bottom), 0.0f});
    camera.GetNode().SetPositionAndRotation(centre - look * engine::Vector3::Forward() * (distance * scale), look);
    // The lower limit keeps a model without size from giving a zero view; the scale turns
    // container units into world units.
    camera.orthographicSize = std::max(halfHeight, 1e-3f) * scale;
    // With reach 5 and distance 11 the planes lie at 5.5 and 16.5, half a unit clear of the sphere
    // on both sides.
    camera.nearClipPlane = (distance - reach - 0.5f) * scale;
    camera.farClipPlane = (distance + reach + 0.5f) * scale;
}

void ModelShowStage::LateUpdate() {
    const ModelShowArtView* art = view.Get();
    engine::Node* container = art ? art->mModelRotateContainer.Get() : nullptr;
    engine::Camera* camera = modelCamera.Get();
    if (!container || !camera) return;
    // A rotate time of zero would divide by zero below, so the container then keeps its rotation.
    if (art->mIsRotate && art->mRotateTime > 0.0f) {
        // Wrapping keeps the time below one turn: with 5 seconds, 4.9 plus 0.2 becomes 0.1.
        turned = std::fmod(turned + engine::Time::DeltaTime(), art->mRotateTime);
        const float angle = art->mStartAngleY + (art->mEndAngleY - art->mStartAngleY) * turned / art->mRotateTime;
        // Replaces the whole local rotation, so a tilt set on the container itself is lost.
        container->SetLocalRotation(engine::Quaternion::Euler(0.0f, angle, 0.0f));
    }
    const Extent extent = MeasureModel(*container);
    // Checked each frame, so an emptied container hides the picture and a model added later brings
    // it back.
    camera->SetEnabled(extent.any);
    engine::RawImage* image = mImage.Get();
    if (image) image->SetEnabled(extent.any);
    if (!extent.any) return;
    SizeTexture(image ? image->GetNode() : *container);
    Frame(*container, extent);
}

}  // namespace ringmerge
