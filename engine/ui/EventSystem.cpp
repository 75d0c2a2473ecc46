// The canvas raycast walk and press delivery.
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRay.h"

namespace engine {
namespace {

// Finds the top-most UI node under a screen point and turns pointer input into button presses.
// Raycast gathers the scene's canvases that have a raycaster, sorts them and sends a ray down each
// tree until one reports a hit; ButtonAt climbs from that hit to its button and filters it. Update
// asks ButtonAt when the pointer goes down and again when it comes up, and keeps the first answer
// in pressedButton between frames.
bool IsRaycastTarget(const Node& node) {
    for (const auto& component : node.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        Component* c = component.get();
        if (const auto* image = ComponentCast<Image>(c); image && image->raycastTarget) return true;
        if (const auto* text = ComponentCast<Text>(c); text && text->raycastTarget) return true;
        if (ComponentCast<Button>(c)) return true;
    }
    return false;
}

bool IsLiveCanvasNode(const Node& node) {
    for (const Canvas* canvas : Canvas::LiveCanvases())
        if (&canvas->GetNode() == &node) return true;
    return false;
}

}  // namespace

Node* EventSystem::RaycastTree(Node& node, const UiRay& ray) {
    if (!node.ActiveInHierarchy()) return nullptr;
    // Children are tried before the node itself and whether or not the point is inside the node's
    // rectangle, so a child reaching outside its parent can still be hit. Testing before the
    // decrement keeps the unsigned index valid with no children.
    for (size_t i = node.ChildCount(); i-- > 0;) {
        Node& child = *node.GetChild(i);
        // An inactive subtree holds no hit: skipped before its ray is worked out.
        if (!child.ActiveInHierarchy() || IsLiveCanvasNode(child))
            continue;  // a nested canvas is searched in its own order
        UiRay childRay;
        if (!ray.IntoChild(child, childRay)) continue;
        if (Node* hit = RaycastTree(child, childRay)) return hit;
    }
    // The cheap tests first: most nodes are missed by the point, and groups that let raycasts through are rare.
    const RectTransform* rect = node.GetComponent<RectTransform>();
    Vector2 local;
    // The order matters: PlanePoint fills `local`, which Contains then reads.
    if (!rect || !ray.PlanePoint(local) || !rect->GetRect().Contains(local)) return nullptr;
    return IsRaycastTarget(node) && CanvasGroup::BlocksRaycasts(node) ? &node : nullptr;
}

void EventSystem::Update() {
    // The left mouse button moves a finger of its own, so the touches hold the mouse's taps as well.
    if (Input::TouchCount() == 0) {
        presses.clear();  // no finger is down: none is pressing
        return;
    }
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch& touch = Input::GetTouch(i);
        if (touch.phase == TouchPhase::Began)
            Begin(touch.fingerId, touch.position);
        else if (touch.phase == TouchPhase::Ended)
            End(touch.fingerId, touch.position);
        else if (touch.phase == TouchPhase::Canceled)
            Forget(touch.fingerId);
    }
}

void EventSystem::Forget(int fingerId) {
    std::erase_if(presses, [&](const FingerPress& press) { return press.fingerId == fingerId; });
}

void EventSystem::Begin(int fingerId, Vector2 position) {
    Forget(fingerId);
    if (Button* button = ButtonAt(position)) presses.push_back({fingerId, button});
}

void EventSystem::End(int fingerId, Vector2 position) {
    const auto press =
        std::find_if(presses.begin(), presses.end(), [&](const FingerPress& p) { return p.fingerId == fingerId; });
    if (press == presses.end()) return;
    const Ref<Button> pressed = press->button;
    presses.erase(press);
    Button* released = ButtonAt(position);
    if (released && released == pressed.Get()) released->Press();
}

EventSystem* EventSystem::Current() {
    const Scene* scene = Scene::Current();
    for (EventSystem* system : live)
        if (&system->GetScene() == scene) return system;
    return nullptr;
}

// The list is rebuilt on each call, so its pointers are not relied on across frames.
Node* EventSystem::Raycast(Vector2 screenPoint) {
    canvases.clear();
    for (const Raycaster* raycaster : Raycaster::LiveRaycasters())
        if (&raycaster->GetScene() == &GetScene())
            if (const Canvas* canvas = raycaster->GetNode().GetComponent<Canvas>();
                canvas && canvas->IsActiveAndEnabled())
                canvases.push_back(canvas);
    // For example, A, B and C became live in that order with sorting orders 0, 1 and 0. Reversed
    // they are C, B, A, and the sort gives B, C, A. Its strict comparison leaves equal orders as
    // the reversal put them.
    std::reverse(canvases.begin(), canvases.end());  // of equal orders, the later one is drawn above
    // A stable insertion sort, highest order first: few canvases, and no buffer as std::stable_sort would take.
    for (size_t i = 1; i < canvases.size(); ++i)
        for (size_t j = i; j > 0 && canvases[j - 1]->sortingOrder < canvases[j]->sortingOrder; --j)
            std::swap(canvases[j - 1], canvases[j]);
    for (const Canvas* canvas : canvases) {
        // Each canvas may have its own camera, so the world ray is made anew for each.
        const UiRay world = UiRay::FromScreen(screenPoint, canvas->EventCamera());
        if (Node* hit = RaycastTree(canvas->GetNode(), UiRay::InNodeSpace(world, canvas->GetNode()))) return hit;
    }
    return nullptr;
}

Button* EventSystem::ButtonAt(Vector2 screenPoint) {
    Node* hit = Raycast(screenPoint);
    if (!hit) return nullptr;
    Button* button = hit->GetComponentInParent<Button>();
    // A refused button ends the lookup: neither a button further up nor one below the hit is
    // tried.
    if (!button || !button->Interactable() || !button->IsActiveAndEnabled()) return nullptr;
    // Groups are checked from the button's node upwards, so one between the hit node and the
    // button has no say here.
    return CanvasGroup::AllowsInteraction(button->GetNode()) ? button : nullptr;
}

// Presses at once, without pairing a down with an up and without touching pressedButton.
bool EventSystem::Press(Vector2 screenPoint) {
    Button* button = ButtonAt(screenPoint);
    return button && button->Press();
}

}  // namespace engine
