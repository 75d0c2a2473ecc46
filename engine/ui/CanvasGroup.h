// A group setting over a UI subtree: an alpha that multiplies with the groups above it, and switches that make the
// subtree's buttons non-interactable or let raycasts pass through it.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Copyable.h"

namespace engine {

class CanvasGroup : public Component {
public:
    ENGINE_COPYABLE(CanvasGroup)
    void ReadFields(const FieldReader& fields) override;

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The product of the alphas of every live group on `node` and its ancestors.
    static float EffectiveAlpha(const Node& node);
    // False when a live group on `node` or an ancestor is not interactable.
    static bool AllowsInteraction(const Node& node);
    // False when a live group on `node` or an ancestor lets raycasts through.
    static bool BlocksRaycasts(const Node& node);
};

}  // namespace engine
