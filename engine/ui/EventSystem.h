// Pointer raycasts over the current scene's canvases: what UI lies under a screen point, and press delivery.
//
// Canvases are searched from the highest sorting order down (ties: the later root first), and within a canvas from
// the last-drawn node back (later siblings and children over earlier ones). A node is hit when it is live, carries a
// raycast target (an Image or Text with raycastTarget, or a Button) and its rectangle holds the point; subtrees
// under a group that lets raycasts through are skipped. The top-most hit takes the press: its nearest Button,
// pressed only when interactable and allowed by its groups. A non-interactable button still hides what lies below.
#pragma once

#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

class Button;
class Canvas;
class Node;

class EventSystem {
public:
    // The top-most UI node under `screenPoint`, or null.
    static Node* Raycast(Vector2 screenPoint);
    static bool IsPointerOverUI(Vector2 screenPoint) { return Raycast(screenPoint) != nullptr; }
    // The button the top-most hit belongs to when it would take a press, or null.
    static Button* ButtonAt(Vector2 screenPoint);
    // Presses the button under `screenPoint`; false when none took it.
    static bool Press(Vector2 screenPoint);

private:
    static Node* RaycastTree(Node& node, const Canvas& canvas, Vector2 screenPoint);
    static inline std::vector<Canvas*> canvases;
};

}  // namespace engine
