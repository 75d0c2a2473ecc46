// The UI event system: pointer raycasts over the canvases that carry a Raycaster, and press delivery. A scene has
// one on a node of its own; without it nothing is over the UI and nothing is pressed. Each frame it turns the
// frame's input into taps: a button is pressed when a finger (the left mouse button is one) goes down and comes up
// over it. Each finger taps on its own, so one may hold the world while another presses a button.
//
// Canvases are searched from the highest sorting order down (ties: the one whose raycaster became live later
// first), and within a canvas from the last-drawn node back (later siblings and children over earlier ones). A node
// is hit when it is live, carries a raycast target (an Image or Text with raycastTarget, or a Button), its rectangle
// holds the point and no group above it lets raycasts through. The top-most hit takes the press: its nearest
// Button, pressed only when interactable and allowed by its groups. A non-interactable button still hides what lies
// below.
#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class Button;
class Canvas;
class Node;
struct UiRay;

class EventSystem : public Component {
public:
    void OnEnable() override { live.push_back(this); }
    void OnDisable() override { std::erase(live, this); }
    void Update() override;
    // The first live event system of the current scene, or null.
    static EventSystem* Current();

    // The top-most UI node under `screenPoint`, or null.
    Node* Raycast(Vector2 screenPoint);
    bool IsPointerOverUI(Vector2 screenPoint) { return Raycast(screenPoint) != nullptr; }
    // The button the top-most hit belongs to when it would take a press, or null.
    Button* ButtonAt(Vector2 screenPoint);
    // Presses the button under `screenPoint`; false when none took it.
    bool Press(Vector2 screenPoint);

private:
    // `ray` is in `node`'s own space; each level down takes it into the child's.
    static Node* RaycastTree(Node& node, const UiRay& ray);

    static inline std::vector<EventSystem*> live;
    struct FingerPress {
        int fingerId;
        Ref<Button> button;  // where the finger went down
    };
    void Begin(int fingerId, Vector2 position);
    void End(int fingerId, Vector2 position);
    void Forget(int fingerId);

    std::vector<FingerPress> presses;     // the fingers down on a button
    std::vector<const Canvas*> canvases;  // the frame's search order, kept for its capacity
};

}  // namespace engine
