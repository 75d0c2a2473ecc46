// Projection through the camera's view frustum on the current screen.
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/resources/FieldReader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

// Loads a camera's authored settings, finds the scene's main camera and converts between world
// space, the camera's view and the pixels it draws to. TargetSize is the base of the pixel work:
// Aspect and PixelRect apply the viewport fractions to it, and the projection and both point
// conversions build on them. The point conversions work out the frustum themselves instead of
// using the matrices, so a change to the projection has to be matched there.
void Camera::ReadFields(const FieldReader& fields) {
    fields.Optional("isMain", isMain, false);
    fields.Optional("orthographic", orthographic, false);
    fields.Optional("fieldOfView", fieldOfView, 60.0f);
    fields.Optional("orthographicSize", orthographicSize, 5.0f);
    fields.Optional("nearClipPlane", nearClipPlane, 0.3f);
    fields.Optional("farClipPlane", farClipPlane, 1000.0f);
    fields.Optional("depth", depth, 0.0f);
    std::string clear;
    if (fields.Optional("clearFlags", clear, std::string("skybox"))) {
        static constexpr std::pair<std::string_view, CameraClear> kClears[] = {{"skybox", CameraClear::Skybox},
                                                                               {"solidColor", CameraClear::SolidColor},
                                                                               {"depth", CameraClear::Depth},
                                                                               {"nothing", CameraClear::Nothing}};
        const auto* found = std::find_if(std::begin(kClears), std::end(kClears),
                                         [&](const auto& entry) { return entry.first == clear; });
        // An unknown word is reported against its field, and clearFlags keeps the value it had.
        if (found == std::end(kClears))
            fields.Field("clearFlags").Error("is none of skybox, solidColor, depth, nothing");
        else
            clearFlags = found->second;
    }
    fields.Optional("backgroundColor", backgroundColor, Color::Black());
    std::vector<float> viewport;
    if (fields.Optional("rect", viewport, std::vector<float>{0.0f, 0.0f, 1.0f, 1.0f})) {
        if (viewport.size() == 4)
            rect = {viewport[0], viewport[1], viewport[2], viewport[3]};
        else
            fields.Field("rect").Error("expected [x, y, width, height] in fractions of the screen");
    }
}

Camera* Camera::Main() {
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    // Asked for by every floating text and every on-screen test: the camera found last is kept while it still
    // qualifies, and the search reuses its list, so that asking allocates nothing and walks the scene rarely.
    static Ref<Camera> found;
    // Besides being alive, the kept camera must still be marked main, be active and belong to the
    // current scene; without the last test a change of scene could return a camera of another one.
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

Vector2 Camera::TargetSize() const {
    if (const RenderTexture* texture = targetTexture.Get())
        return {static_cast<float>(texture->width), static_cast<float>(texture->height)};
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

// The shape of the viewport, not of the whole target: the left half of a 750 by 1334 screen gives
// 375 / 1334, about 0.28.
float Camera::Aspect() const {
    const Vector2 size = TargetSize();
    return size.x * rect.width / (size.y * rect.height);
}

Rect Camera::PixelRect() const {
    const Vector2 size = TargetSize();
    return {rect.x * size.x, rect.y * size.y, rect.width * size.x, rect.height * size.y};
}

// Built from position and rotation alone, so the node's scale does not enter the view.
Matrix4x4 Camera::ViewMatrix() const {
    const Node& node = GetNode();
    return Matrix4x4::InverseRigid(node.Position(), node.Rotation());
}

Matrix4x4 Camera::ProjectionMatrix() const {
    return orthographic ? Matrix4x4::Orthographic(orthographicSize, Aspect(), nearClipPlane, farClipPlane)
                        : Matrix4x4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Node& node = GetNode();
    const Vector3 view = Quaternion::Inverse(node.Rotation()) * (world - node.Position());
    // Half the height seen at the point's depth. With a 60 degree view and z = 10 it is about
    // 5.77, so view.y = 2.89 gives ndcY = 0.5, three quarters of the way up the viewport. Behind
    // the camera z is negative and mirrors x and y in perspective; the returned z tells such
    // points apart.
    const float halfHeight = orthographic ? orthographicSize : view.z * std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float halfWidth = halfHeight * Aspect();
    // In perspective a point level with the camera has no extent to divide by, so it lands at the
    // viewport's centre.
    const float ndcX = halfWidth != 0.0f ? view.x / halfWidth : 0.0f;
    const float ndcY = halfHeight != 0.0f ? view.y / halfHeight : 0.0f;
    const Rect pixels = PixelRect();
    return {pixels.x + (ndcX + 1.0f) * 0.5f * pixels.width, pixels.y + (ndcY + 1.0f) * 0.5f * pixels.height, view.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Rect pixels = PixelRect();
    const float ndcX = (screen.x - pixels.x) / pixels.width * 2.0f - 1.0f;
    const float ndcY = (screen.y - pixels.y) / pixels.height * 2.0f - 1.0f;
    // screen.z must carry the distance in front of the camera: in perspective a z of 0 turns every
    // pixel into the camera's own position.
    const float halfHeight = orthographic ? orthographicSize : screen.z * std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    const Vector3 view{ndcX * halfHeight * Aspect(), ndcY * halfHeight, screen.z};
    const Node& node = GetNode();
    return node.Position() + node.Rotation() * view;
}

}  // namespace engine
