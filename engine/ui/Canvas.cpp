// Placement of screen-space canvases in front of their camera.
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/resources/FieldReader.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Gives `node` a uniform world scale whatever its parent's scale.
void SetWorldScale(Node& node, float scale) {
    const Vector3 parent = node.Parent() ? node.Parent()->LossyScale() : Vector3::One();
    const auto over = [scale](float p) { return p != 0.0f ? scale / p : scale; };
    node.SetLocalScale({over(parent.x), over(parent.y), over(parent.z)});
}

}  // namespace

void Canvas::ReadFields(const FieldReader& fields) {
    fields.Optional("renderMode", renderMode, RenderMode::ScreenSpaceCamera);
    fields.Optional("sortingOrder", sortingOrder, 0);
    fields.Optional("planeDistance", planeDistance, 100.0f);
    fields.Optional("worldCamera", worldCamera, Ref<Camera>());
}

void Canvas::Awake() {
    GetNode().GetOrAddComponent<RectTransform>();
    Refresh();
}

const Camera* Canvas::EventCamera() const {
    if (const Camera* own = worldCamera.Get()) return own;
    return renderMode == RenderMode::WorldSpace ? Camera::Main() : nullptr;
}

float Canvas::ScaleFactor() const {
    const CanvasScaler* scaler = GetNode().GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFactor(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()))
                  : 1.0f;
}

bool Canvas::IsRootCanvas() const {
    const Node* parent = GetNode().Parent();
    return !parent || !parent->GetComponentInParent<Canvas>(true);
}

void Canvas::Refresh() {
    if (renderMode != RenderMode::ScreenSpaceCamera || !IsRootCanvas()) return;
    Node& node = GetNode();
    RectTransform& rect = node.GetOrAddComponent<RectTransform>();
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    const float factor = ScaleFactor();
    rect.SetSizeDelta({width / factor, height / factor});
    if (const Camera* camera = worldCamera.Get()) {
        const Node& eye = camera->GetNode();
        const float viewHeight = camera->orthographic
                                     ? camera->orthographicSize * 2.0f
                                     : 2.0f * planeDistance * std::tan(camera->fieldOfView * Mathf::Deg2Rad * 0.5f);
        const float unit = viewHeight / height * factor;
        node.SetRotation(eye.Rotation());
        node.SetPosition(eye.Position() + eye.Forward() * planeDistance);
        SetWorldScale(node, unit);
    } else {
        node.SetRotation(Quaternion::Identity());
        node.SetPosition({width * 0.5f, height * 0.5f, 0.0f});
        SetWorldScale(node, factor);
    }
}

}  // namespace engine
