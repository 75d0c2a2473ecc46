// The layout rectangle of a UI node: anchors and pivot within the parent's rectangle, the anchored position of the
// pivot and the size delta. The node's local position follows the rectangle whenever it or a parent's changes.
#pragma once

#include <cstdint>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Copyable.h"

namespace engine {

class Camera;
class Node;

class RectTransform : public Component {
public:
    RectTransform() = default;
    // A copy measures itself again under its own parent.
    RectTransform(const RectTransform& other)
        : Component(other),
          anchorMin(other.anchorMin),
          anchorMax(other.anchorMax),
          pivot(other.pivot),
          anchoredPosition(other.anchoredPosition),
          sizeDelta(other.sizeDelta) {}
    ENGINE_COPYABLE(RectTransform)
    void ReadFields(const FieldReader& fields) override;
    void Awake() override { Apply(); }

    Vector2 AnchorMin() const { return anchorMin; }
    Vector2 AnchorMax() const { return anchorMax; }
    Vector2 Pivot() const { return pivot; }
    Vector2 AnchoredPosition() const { return anchoredPosition; }
    Vector2 SizeDelta() const { return sizeDelta; }
    void SetAnchorMin(Vector2 value) { Change(anchorMin, value); }
    void SetAnchorMax(Vector2 value) { Change(anchorMax, value); }
    void SetPivot(Vector2 value) { Change(pivot, value); }
    void SetAnchoredPosition(Vector2 value) { Change(anchoredPosition, value); }
    void SetSizeDelta(Vector2 value) { Change(sizeDelta, value); }

    // The rectangle in the node's own space: its pivot at the origin. Kept from the last measurement while the node
    // stays under the same parent and the parent's rectangle is unchanged (a RectTransform added to the parent
    // later counts from the next change).
    Rect GetRect() const;
    // The rectangle in the parent's space (the parent's pivot at the origin).
    Rect RectInParent() const;
    Vector2 Size() const { return GetRect().Size(); }
    // The rectangle of the parent's RectTransform; an empty one at the origin when there is none.
    Rect ParentRect() const;

    // Places this node and every descendant with a RectTransform from their rectangles.
    void Apply();

    // The point of `screenPoint` in the plane of `rect`, in its own space, as seen through `camera` (null: screen
    // pixels map to world units directly). False when the plane is parallel to the ray or behind the camera.
    static bool ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector2& local);

private:
    // Works the rectangle out from the parent's and keeps it, with what it came from.
    const Rect& Measure() const;
    const RectTransform* FindParentRect() const;
    void Change(Vector2& field, Vector2 value) {
        if (field == value) return;
        field = value;
        Apply();
    }

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100.0f, 100.0f};
    mutable Rect rect;
    mutable Rect measuredFrom;                    // the parent's rectangle then
    mutable const Node* measuredUnder = nullptr;  // the parent node then
    mutable uint32_t parentSlot = 0;              // the parent's RectTransform then (0: none), as a checked handle
    mutable uint32_t parentGeneration = 0;
    mutable bool measured = false;
};

}  // namespace engine
