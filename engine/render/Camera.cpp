// Projection through the camera's view frustum on the current screen.
#include "engine/render/Camera.h"

#include <cmath>
#include <vector>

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

Camera* Camera::Main() {
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    // Asked for by every floating text and every on-screen test: the camera found last is kept while it still
    // qualifies, and the search reuses its list, so that asking allocates nothing and walks the scene rarely.
    static Ref<Camera> found;
    if (Camera* kept = found.Get(); kept && kept->isMain && kept->IsActiveAndEnabled() && &kept->GetScene() == scene)
        return kept;
    static std::vector<Camera*> cameras;
    for (const auto& root : scene->Roots()) {
        cameras.clear();
        root->GetComponentsInChildren(cameras);
        for (Camera* camera : cameras)
            if (camera->isMain && camera->IsActiveAndEnabled()) {
                found = camera;
                return camera;
            }
    }
    found = nullptr;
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
