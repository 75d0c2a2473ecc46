// Rectangle arithmetic of RectTransform and the screen-to-rectangle conversion through a camera.
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/resources/FieldReader.h"
#include "engine/scene/Node.h"

namespace engine {

void RectTransform::ReadFields(const FieldReader& fields) {
    fields.Optional("anchorMin", anchorMin, Vector2{0.5f, 0.5f});
    fields.Optional("anchorMax", anchorMax, Vector2{0.5f, 0.5f});
    fields.Optional("pivot", pivot, Vector2{0.5f, 0.5f});
    fields.Optional("anchoredPosition", anchoredPosition, Vector2{});
    fields.Optional("sizeDelta", sizeDelta, Vector2{100.0f, 100.0f});
}

Rect RectTransform::ParentRect() const {
    const Node* parent = GetNode().Parent();
    const RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    return parentRect ? parentRect->GetRect() : Rect{};
}

Rect RectTransform::GetRect() const {
    const Rect parent = ParentRect();
    const float width = parent.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    const float height = parent.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    return {-pivot.x * width, -pivot.y * height, width, height};
}

Rect RectTransform::RectInParent() const {
    const Rect parent = ParentRect();
    const Rect own = GetRect();
    // The pivot's reference point lies between the anchors as the pivot lies within the rectangle.
    const float referenceX = parent.x + parent.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x);
    const float referenceY = parent.y + parent.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y);
    return {referenceX + anchoredPosition.x + own.x, referenceY + anchoredPosition.y + own.y, own.width, own.height};
}

void RectTransform::Apply() {
    Node& node = GetNode();
    const Rect placed = RectInParent();
    const Rect own = GetRect();
    const Vector3 local = node.LocalPosition();
    node.SetLocalPosition({placed.x - own.x, placed.y - own.y, local.z});
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (RectTransform* child = node.GetChild(i)->GetComponent<RectTransform>()) child->Apply();
}

bool RectTransform::ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                            Vector2& local) {
    const Node& node = rect.GetNode();
    Vector3 origin{screenPoint.x, screenPoint.y, 0.0f};
    Vector3 direction = Vector3::Forward();
    if (camera) {
        const Node& eye = camera->GetNode();
        if (camera->orthographic) {
            origin = camera->ScreenToWorldPoint(origin);
            direction = eye.Forward();
        } else {
            origin = eye.Position();
            direction = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 1.0f}) - origin;
        }
    }
    const Vector3 normal = node.Forward();
    const float facing = Vector3::Dot(direction, normal);
    if (std::fabs(facing) < 1e-6f) return false;
    const float distance = Vector3::Dot(node.Position() - origin, normal) / facing;
    if (distance < 0.0f) return false;
    const Vector3 hit = node.InverseTransformPoint(origin + direction * distance);
    local = {hit.x, hit.y};
    return true;
}

}  // namespace engine
