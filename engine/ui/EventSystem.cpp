// The canvas raycast walk and press delivery.
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

bool IsRaycastTarget(const Node& node) {
    for (const auto& component : node.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        const Component* c = component.get();
        if (const auto* image = dynamic_cast<const Image*>(c); image && image->raycastTarget) return true;
        if (const auto* text = dynamic_cast<const Text*>(c); text && text->raycastTarget) return true;
        if (dynamic_cast<const Button*>(c)) return true;
    }
    return false;
}

bool LetsRaycastsThrough(const Node& node) {
    for (const auto& component : node.Components())
        if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get()))
            if (group->IsActiveAndEnabled() && !group->blocksRaycasts) return true;
    return false;
}

}  // namespace

Node* EventSystem::RaycastTree(Node& node, const Canvas& canvas, Vector2 screenPoint) {
    if (!node.ActiveInHierarchy() || LetsRaycastsThrough(node)) return nullptr;
    for (size_t i = node.ChildCount(); i-- > 0;) {
        Node& child = *node.GetChild(i);
        if (child.GetComponent<Canvas>()) continue;  // a nested canvas is searched in its own order
        if (Node* hit = RaycastTree(child, canvas, screenPoint)) return hit;
    }
    const RectTransform* rect = node.GetComponent<RectTransform>();
    if (!rect || !IsRaycastTarget(node)) return nullptr;
    Vector2 local;
    if (!RectTransform::ScreenPointToLocalPoint(*rect, screenPoint, canvas.EventCamera(), local)) return nullptr;
    return rect->GetRect().Contains(local) ? &node : nullptr;
}

Node* EventSystem::Raycast(Vector2 screenPoint) {
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    canvases.clear();
    scene->FindComponents(canvases);
    std::reverse(canvases.begin(), canvases.end());  // of equal orders, the later in the hierarchy is drawn above
    // A stable insertion sort, highest order first: few canvases, and no buffer as std::stable_sort would take.
    for (size_t i = 1; i < canvases.size(); ++i)
        for (size_t j = i; j > 0 && canvases[j - 1]->sortingOrder < canvases[j]->sortingOrder; --j)
            std::swap(canvases[j - 1], canvases[j]);
    for (const Canvas* canvas : canvases) {
        if (!canvas->IsActiveAndEnabled()) continue;
        if (Node* hit = RaycastTree(canvas->GetNode(), *canvas, screenPoint)) return hit;
    }
    return nullptr;
}

Button* EventSystem::ButtonAt(Vector2 screenPoint) {
    Node* hit = Raycast(screenPoint);
    if (!hit) return nullptr;
    Button* button = hit->GetComponentInParent<Button>();
    if (!button || !button->Interactable() || !button->IsActiveAndEnabled()) return nullptr;
    return CanvasGroup::AllowsInteraction(button->GetNode()) ? button : nullptr;
}

bool EventSystem::Press(Vector2 screenPoint) {
    Button* button = ButtonAt(screenPoint);
    return button && button->Press();
}

}  // namespace engine
