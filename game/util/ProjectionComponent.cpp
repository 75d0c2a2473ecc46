// The shadow's texture, projector and camera, and its trailing placement.
#include "game/util/ProjectionComponent.h"

#include <string>

#include "engine/resources/FieldReader.h"

namespace ringmerge {

// Gives a follow node a shadow by drawing selected layers into a texture and throwing that texture
// back onto the scene. ReadFields fills the settings, Start turns them into a render texture, a
// projector that shows it and a camera that draws it, and LateUpdate moves the node that carries
// both. Start reads the sizes, layers and shader once, so changing them afterwards does not reach
// the camera or the projector, while FollowNode is read at each LateUpdate. The copy constructor
// is written out because the texture is held by a unique_ptr, which cannot be copied.
ProjectionComponent::ProjectionComponent(const ProjectionComponent& other)
    : AutoBindComponent(other),
      mProjectorSize(other.mProjectorSize),
      mRenderTexSize(other.mRenderTexSize),
      replaceshader(other.replaceshader),
      mLayerCaster(other.mLayerCaster),
      mLayerIgnoreReceiver(other.mLayerIgnoreReceiver),
      FollowNode(other.FollowNode) {}

void ProjectionComponent::ReadFields(const engine::FieldReader& fields) {
    fields.Optional("mProjectorSize", mProjectorSize, 23.0f);
    fields.Optional("mRenderTexSize", mRenderTexSize, 1024);
    std::string shaderName;
    fields.Optional("replaceshader", shaderName, std::string{});
    replaceshader = {shaderName};
    fields.Optional("mLayerCaster", mLayerCaster, 0u);
    fields.Optional("mLayerIgnoreReceiver", mLayerIgnoreReceiver, 0u);
    fields.Optional("FollowNode", FollowNode, engine::Ref<engine::Node>{});
}

void ProjectionComponent::Start() {
    mShadowRT =
        std::make_unique<engine::RenderTexture>(mRenderTexSize, mRenderTexSize, 0, engine::RenderTextureFormat::ARGB32);
    mShadowRT->name = "ShadowRT";
    mShadowRT->antiAliasing = 1;
    mShadowRT->filterMode = engine::FilterMode::Bilinear;
    mShadowRT->wrapMode = engine::TextureWrapMode::Clamp;

    engine::Projector& projector = GetNode().GetOrAddComponent<engine::Projector>();
    mProjector = &projector;
    projector.orthographic = true;
    projector.orthographicSize = mProjectorSize;
    projector.ignoreLayers = mLayerIgnoreReceiver;
    projector.material.SetTexture("_ShadowTex", mShadowRT.get());

    engine::Camera& camera = GetNode().AddComponent<engine::Camera>();
    mShadowCam = &camera;
    camera.clearFlags = engine::CameraClear::SolidColor;
    camera.backgroundColor = engine::Color::Black();
    camera.orthographic = true;
    camera.orthographicSize = mProjectorSize;
    camera.depth = -100.0f;
    // The camera takes the projector's clip planes and the same orthographic size, so that what it
    // draws lines up with what the projector throws. The projector must therefore be set up first.
    camera.nearClipPlane = projector.nearClipPlane;
    camera.farClipPlane = projector.farClipPlane;
    camera.targetTexture = mShadowRT.get();
    camera.cullingMask = mLayerCaster;
    camera.SetReplacementShader(replaceshader, "RenderType");
}

void ProjectionComponent::LateUpdate() {
    const engine::Node* follow = FollowNode.Get();
    if (!follow) return;
    engine::Node& node = GetNode();
    // Backing off along the node's own forward keeps the follow node on its view axis. With the
    // node looking straight down, forward (0, -1, 0), and the follow node at (2, 0, 3), the node
    // goes to (2, 15, 3).
    node.SetPosition(follow->Position() - node.Forward() * kFollowDistance);
}

}  // namespace ringmerge
