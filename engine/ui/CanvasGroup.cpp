// Group settings folded up the hierarchy.
#include "engine/ui/CanvasGroup.h"

#include "engine/resources/FieldReader.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Calls `visit` with every live group from `node` up to the root, until it returns false.
template <typename F>
void ForEachGroup(const Node& node, F&& visit) {
    // The walk goes from the nearest group outwards and covers several groups on one node. A
    // disabled group is stepped over without ending the walk, so groups above it still count.
    for (const Node* n = &node; n; n = n->Parent())
        for (const auto& component : n->Components())
            if (const auto* group = ComponentCast<CanvasGroup>(component.get()))
                if (group->IsActiveAndEnabled() && !visit(*group)) return;
}

}  // namespace

void CanvasGroup::ReadFields(const FieldReader& fields) {
    fields.Optional("alpha", alpha, 1.0f);
    fields.Optional("interactable", interactable, true);
    fields.Optional("blocksRaycasts", blocksRaycasts, true);
}

// The visitor always returns true, so the walk reaches the root: 0.5 on the node and 0.5 on its
// parent give 0.25. Without groups the result is 1.
float CanvasGroup::EffectiveAlpha(const Node& node) {
    float product = 1.0f;
    ForEachGroup(node, [&](const CanvasGroup& group) {
        product *= group.alpha;
        return true;
    });
    return product;
}

// The assignment is also the visitor's answer, so the walk stops at the first false and an outer
// true cannot undo it.
bool CanvasGroup::AllowsInteraction(const Node& node) {
    bool allowed = true;
    ForEachGroup(node, [&](const CanvasGroup& group) { return allowed = group.interactable; });
    return allowed;
}

bool CanvasGroup::BlocksRaycasts(const Node& node) {
    bool blocks = true;
    ForEachGroup(node, [&](const CanvasGroup& group) { return blocks = group.blocksRaycasts; });
    return blocks;
}

}  // namespace engine
