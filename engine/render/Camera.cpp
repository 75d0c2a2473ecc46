// Projection through the camera's view frustum on the current screen.
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/resources/FieldReader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

void Camera::ReadFields(const FieldReader& fields) {
    fields.Optional("isMain", isMain, false);
    fields.Optional("orthographic", orthographic, false);
    fields.Optional("fieldOfView", fieldOfView, 60.0f);
    fields.Optional("orthographicSize", orthographicSize, 5.0f);
    fields.Optional("nearClipPlane", nearClipPlane, 0.3f);
    fields.Optional("farClipPlane", farClipPlane, 1000.0f);
    fields.Optional("depth", depth, 0.0f);
}

namespace {

// The first live main camera in a depth-first walk of `node`'s subtree; asked for often, so it allocates nothing.
Camera* FindMain(const Node& node) {
    if (!node.ActiveInHierarchy()) return nullptr;
    for (const auto& component : node.Components())
        if (auto* camera = dynamic_cast<Camera*>(component.get());
            camera && camera->isMain && camera->IsActiveAndEnabled())
            return camera;
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (Camera* found = FindMain(*node.GetChild(i))) return found;
    return nullptr;
}

}  // namespace

Camera* Camera::Main() {
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    for (const auto& root : scene->Roots())
        if (Camera* found = FindMain(*root)) return found;
    return nullptr;
}

float Camera::Aspect() const {
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Node& node = GetNode();
    const Vector3 view = Quaternion::Inverse(node.Rotation()) * (world - node.Position());
    const float halfHeight = orthographic ? orthographicSize : view.z * std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float halfWidth = halfHeight * Aspect();
    const float ndcX = halfWidth != 0.0f ? view.x / halfWidth : 0.0f;
    const float ndcY = halfHeight != 0.0f ? view.y / halfHeight : 0.0f;
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(Screen::Width()),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(Screen::Height()), view.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const float ndcX = screen.x / static_cast<float>(Screen::Width()) * 2.0f - 1.0f;
    const float ndcY = screen.y / static_cast<float>(Screen::Height()) * 2.0f - 1.0f;
    const float halfHeight = orthographic ? orthographicSize : screen.z * std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    const Vector3 view{ndcX * halfHeight * Aspect(), ndcY * halfHeight, screen.z};
    const Node& node = GetNode();
    return node.Position() + node.Rotation() * view;
}

}  // namespace engine
