// What a scene tells the one that draws it, so that a renderer follows the live drawn components without walking the
// whole scene every frame: which start and stop being live, which subtrees change their place in the walk's order,
// and which nodes were placed anew or changed what they draw (heard once per draw epoch and node).
#pragma once

#include <cstdint>

namespace engine {

class Component;
class Node;

// The kinds of component a renderer gathers; a component's kind is fixed by its class.
enum class DrawnKind : uint8_t { None, Mesh, Ribbon, Particles, Camera, Overlay };

class DrawWatcher {
public:
    virtual ~DrawWatcher() = default;
    // A drawn component became live, or stopped being live (disabled, its node deactivated, destroyed).
    virtual void OnDrawnLive(Component& component) = 0;
    virtual void OnDrawnGone(Component& component) = 0;
    // An active node with live drawn components in its subtree took another place among the nodes (a new parent or
    // sibling index): its subtree comes elsewhere in a walk of the scene.
    virtual void OnDrawnReordered(Node& node) = 0;
    // The placement of the node, or of an ancestor, its layer or what a renderer on it draws changed. Heard at the
    // first change of each draw epoch; the node's subtree holds live drawn components.
    virtual void OnDrawnMoved(Node& node) = 0;
    // A node heard of in OnDrawnMoved this epoch is being destroyed.
    virtual void OnDrawnNodeGone(Node& node) = 0;
    // The scene no longer tells this watcher anything: it is being destroyed, or another watcher took its place.
    virtual void OnUnwatched() = 0;
};

// A scene's side of the watch, which its nodes read: the watcher and the current draw epoch (0 while none watches).
struct DrawWatch {
    DrawWatcher* watcher = nullptr;
    uint32_t epoch = 0;
};

}  // namespace engine
