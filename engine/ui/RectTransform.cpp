// Rectangle arithmetic of RectTransform and the screen-to-rectangle conversion through a camera.
#include "engine/ui/RectTransform.h"

#include "engine/resources/FieldReader.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiRay.h"

namespace engine {

// Measure derives a rectangle from the parent's and keeps it along with what it was derived from;
// GetRect reuses it while that still holds. Apply measures afresh, positions the node and then
// descends, so a parent is settled before its children. ReadFields only stores values; Awake
// places the node through Apply.
void RectTransform::ReadFields(const FieldReader& fields) {
    fields.Optional("anchorMin", anchorMin, Vector2{0.5f, 0.5f});
    fields.Optional("anchorMax", anchorMax, Vector2{0.5f, 0.5f});
    fields.Optional("pivot", pivot, Vector2{0.5f, 0.5f});
    fields.Optional("anchoredPosition", anchoredPosition, Vector2{});
    fields.Optional("sizeDelta", sizeDelta, Vector2{100.0f, 100.0f});
}

const RectTransform* RectTransform::FindParentRect() const {
    const Node* parent = GetNode().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = FindParentRect();
    return parent ? parent->GetRect() : Rect{};
}

Rect RectTransform::GetRect() const {
    if (!measured || measuredUnder != GetNode().Parent()) return Measure();
    if (parentSlot == 0) return rect;
    const auto* parent = static_cast<const RectTransform*>(Object::Resolve(parentSlot, parentGeneration));
    // The parent's GetRect checks its own parent in the same way, so a change further up is
    // noticed here. A parent component that no longer resolves leads to a new measurement.
    return parent && parent->GetRect() == measuredFrom ? rect : Measure();
}

const Rect& RectTransform::Measure() const {
    const RectTransform* parentRect = FindParentRect();
    measuredFrom = parentRect ? parentRect->GetRect() : Rect{};
    parentSlot = parentRect ? parentRect->InstanceSlot() : 0;
    parentGeneration = parentRect ? parentRect->InstanceGeneration() : 0;
    measuredUnder = GetNode().Parent();
    measured = true;
    // A parent width of 400 with anchors 0 and 1 and a delta of -20 gives 380; equal anchors leave
    // the delta alone as the width.
    const float width = measuredFrom.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    const float height = measuredFrom.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    // The origin is the pivot: width 380 with pivot 0.5 starts at x = -190.
    rect = {-pivot.x * width, -pivot.y * height, width, height};
    return rect;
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
    // GetRect would not do here, because it compares only the parent's side and would miss a
    // change to this node's own anchors, pivot or delta. RectInParent below then reads the fresh
    // result.
    const Rect own = Measure();
    const Rect placed = RectInParent();
    const Vector3 local = node.LocalPosition();
    // Taking the own corner off again leaves the pivot's position in the parent's space: a corner
    // placed at -20 with an own x of -50 puts the node at 30. Depth is kept.
    node.SetLocalPosition({placed.x - own.x, placed.y - own.y, local.z});
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (RectTransform* child = node.GetChild(i)->GetComponent<RectTransform>()) child->Apply();
}

bool RectTransform::ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                            Vector2& local) {
    return UiRay::InNodeSpace(UiRay::FromScreen(screenPoint, camera), rect.GetNode()).PlanePoint(local);
}

}  // namespace engine
