// A projected blob shadow: a projector on its node casts what a shadow camera sees of the caster layers, rendered
// into a texture it owns, and the node trails a follow node.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/Copyable.h"
#include "game/core/AutoBindComponent.h"

namespace ringmerge {

class ProjectionComponent : public AutoBindComponent {
public:
    static constexpr float kFollowDistance = 15.0f;

    float mProjectorSize = 23.0f;
    int mRenderTexSize = 1024;
    engine::Shader replaceshader;
    uint32_t mLayerCaster = 0;
    uint32_t mLayerIgnoreReceiver = 0;
    engine::Ref<engine::Node> FollowNode;
    // Set up on start: the projector on its node (added when missing), the camera it adds and the texture it owns.
    engine::Ref<engine::Projector> mProjector;
    engine::Ref<engine::Camera> mShadowCam;
    std::unique_ptr<engine::RenderTexture> mShadowRT;

    ProjectionComponent() = default;
    // A copy takes the authored settings; it sets up its own projector, camera and texture on start.
    ProjectionComponent(const ProjectionComponent& other);
    ENGINE_COPYABLE(ProjectionComponent)

    void ReadFields(const engine::FieldReader& fields) override;
    void Start() override;
    // After the frame's updates, so that it trails where the follow node went this frame.
    void LateUpdate() override;
};

}  // namespace ringmerge
