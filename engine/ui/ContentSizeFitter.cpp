// Measuring and applying the preferred height of a node's active content.
#include "engine/ui/ContentSizeFitter.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Finds the tallest rectangle below a node by recursion and writes it as the height of the node's
// own rectangle. That rectangle is not measured itself, so repeated fits do not build on their own
// result.
float TallestActiveBelow(const Node& node) {
    float tallest = 0.0f;
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        const Node& child = *node.GetChild(i);
        if (!child.ActiveSelf()) continue;
        // A child without a rectangle adds no height of its own, but its descendants are still
        // measured.
        if (const RectTransform* rect = child.GetComponent<RectTransform>())
            tallest = std::max(tallest, rect->Size().y);
        tallest = std::max(tallest, TallestActiveBelow(child));
    }
    return tallest;
}

}  // namespace

float ContentSizeFitter::PreferredHeight() const {
    return TallestActiveBelow(GetNode());
}

// With no active content the height becomes 0.
void ContentSizeFitter::Fit() {
    RectTransform& rect = GetNode().GetOrAddComponent<RectTransform>();
    rect.SetSizeDelta({rect.SizeDelta().x, PreferredHeight()});
}

}  // namespace engine
