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
    // A world scale of 2 under a parent of 4 needs a local 0.5. A parent axis of zero cannot be
    // divided out, so the scale is used as it is.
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
    // Called for its effect: a canvas that Refresh leaves alone still gets its RectTransform.
    OwnRect();
    Refresh();
}

void Canvas::OnEnable() {
    live.push_back(this);
    GetNode().AddPlacementWatcher(*this);
    watching = true;
    // Changes made while nothing was watching went unheard, so both cached answers are dropped.
    placed = false;
    rootKnown = false;
}

void Canvas::OnDisable() {
    std::erase(live, this);
    StopWatching();
}

void Canvas::StopWatching() {
    if (!watching) return;
    GetNode().RemovePlacementWatcher(*this);
    if (Node* eye = watchedEye.Get()) eye->RemovePlacementWatcher(*this);
    watchedEye.Reset();
    watching = false;
    placed = false;
    rootKnown = false;
}

void Canvas::WatchEye(const Camera* camera) {
    Node* eye = camera ? &camera->GetNode() : nullptr;
    Node* watched = watchedEye.Get();
    if (eye == watched) return;
    if (watched) watched->RemovePlacementWatcher(*this);
    if (eye) eye->AddPlacementWatcher(*this);
    watchedEye = eye;
    placed = false;
}

RectTransform& Canvas::OwnRect() {
    if (RectTransform* own = rect.Get()) return *own;
    RectTransform& own = GetNode().GetOrAddComponent<RectTransform>();
    rect = &own;
    return own;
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
    // The search starts at the parent, so this canvas itself does not count.
    return !parent || !parent->GetComponentInParent<Canvas>(true);
}

// The answer is remembered only while watching, and only until `presence` differs from the value
// it was found under; otherwise the parents are searched again.
bool Canvas::KnownRoot() {
    if (!watching) return IsRootCanvas();
    if (!rootKnown || rootPresence != presence) {
        root = IsRootCanvas();
        rootPresence = presence;
        rootKnown = true;
    }
    return root;
}

void Canvas::Refresh() {
    if (renderMode != RenderMode::ScreenSpaceCamera || !KnownRoot()) return;
    RectTransform& own = OwnRect();
    const Camera* camera = worldCamera.Get();
    if (watching) WatchEye(camera);
    Placement from;
    from.width = Screen::Width();
    from.height = Screen::Height();
    from.factor = ScaleFactor();
    from.planeDistance = planeDistance;
    from.camera = camera;
    if (camera) {
        from.orthographic = camera->orthographic;
        from.orthographicSize = camera->orthographicSize;
        from.fieldOfView = camera->fieldOfView;
    }
    const float width = static_cast<float>(from.width);
    const float height = static_cast<float>(from.height);
    const float factor = from.factor;
    // Set on each refresh that gets here, even when the placement is unchanged. A 1920 by 1080
    // screen with factor 1.5 gives a rect of 1280 by 720.
    own.SetSizeDelta({width / factor, height / factor});
    // The values compared hold no camera position or rotation, which is why WatchEye has to watch
    // the camera's node as well.
    if (placed && from == placement) return;
    Node& node = GetNode();
    if (camera) {
        const Node& eye = camera->GetNode();
        const float viewHeight = camera->orthographic
                                     ? camera->orthographicSize * 2.0f
                                     : 2.0f * planeDistance * std::tan(camera->fieldOfView * Mathf::Deg2Rad * 0.5f);
        // World size of one canvas unit, chosen so that the rect fills the view at the plane. With
        // orthographicSize 5, height 1080 and factor 1.5 it is 10 / 1080 * 1.5, about 0.0139, and
        // 720 units of it span the view height of 10.
        const float unit = viewHeight / height * factor;
        node.SetRotation(eye.Rotation());
        node.SetPosition(eye.Position() + eye.Forward() * planeDistance);
        SetWorldScale(node, unit);
    } else {
        node.SetRotation(Quaternion::Identity());
        // Without a camera one world unit stands for one pixel: the 1280 by 720 rect at factor 1.5
        // spans 1920 by 1080.
        node.SetPosition({width * 0.5f, height * 0.5f, 0.0f});
        SetWorldScale(node, factor);
    }
    // The moves above were heard by this canvas's own watch.
    placement = from;
    // Without a watch later moves would go unheard, so the next refresh has to place the canvas
    // again.
    placed = watching;
}

}  // namespace engine
