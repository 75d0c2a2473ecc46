// The billboard's turn towards the camera.
#include "game/util/LookCamera.h"

#include "engine/resources/FieldReader.h"
#include "game/util/ComTool.h"

namespace ringmerge {

// Turns the node by the camera's view direction, not by the camera's position, so nodes that share
// a camera and a setting face the same way wherever they stand.
void LookCamera::ReadFields(const engine::FieldReader& fields) {
    fields.Optional("lookCamera", lookCamera, engine::Ref<engine::Camera>{});
    fields.Optional("isLookBack", isLookBack, false);
    fields.Optional("needUpdateRefresh", needUpdateRefresh, false);
}

void LookCamera::Awake() {
    if (!lookCamera) lookCamera = engine::Camera::Main();
}

void LookCamera::LateUpdate() {
    if (needUpdateRefresh) Refresh();
}

void LookCamera::Refresh() {
    const engine::Camera* camera = lookCamera.Get();
    if (!camera) return;
    engine::Node& node = GetNode();
    const engine::Vector3 forward = camera->GetNode().Forward();
    const engine::Vector3 position = node.Position();
    // The target is made up from the node's own position: at (2, 0, 5) with camera forward (0, 0,
    // 1) it is (2, 0, 4), or (2, 0, 6) for isLookBack.
    node.SetRotation(ComTool::GetLookTarget(node, isLookBack ? position + forward : position - forward));
}

}  // namespace ringmerge
