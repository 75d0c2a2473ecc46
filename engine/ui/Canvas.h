// A UI canvas: the root of a UI tree, drawn in front of a camera at a plane distance and sized to the screen over
// its scale factor (screen-space camera), or placed in the world like any node (world space). The sorting order
// puts canvases above one another for drawing and raycasts.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Copyable.h"
#include "engine/scene/Object.h"
#include "engine/scene/PlacementWatcher.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceCamera, WorldSpace };

class Canvas : public Component, private PlacementWatcher {
public:
    Canvas() { ++presence; }
    // A copy carries the authored fields; it places itself anew.
    Canvas(const Canvas& other)
        : Component(other),
          renderMode(other.renderMode),
          sortingOrder(other.sortingOrder),
          planeDistance(other.planeDistance),
          worldCamera(other.worldCamera) {
        ++presence;
    }
    ~Canvas() override { ++presence; }
    ENGINE_COPYABLE(Canvas)
    void ReadFields(const FieldReader& fields) override;

    RenderMode renderMode = RenderMode::ScreenSpaceCamera;
    int sortingOrder = 0;
    float planeDistance = 100.0f;
    // The camera a screen-space canvas faces and raycasts go through; without one, screen pixels are world units.
    Ref<Camera> worldCamera;

    // Gives the node a RectTransform when it has none.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { ++presence; }
    // The live canvases of every scene, in the order they became live; raycasts start here instead of searching
    // the scene.
    static const std::vector<Canvas*>& LiveCanvases() { return live; }
    // A screen-space root canvas follows the screen size and its camera every frame.
    void LateUpdate() override { Refresh(); }
    // Places the canvas again only when something it is placed from changed: the screen, its scaler's factor, its
    // fields, its camera's settings, or the placement of its node, its camera's node or their ancestors.
    void Refresh();

    // The camera raycasts see this canvas through: its own, or for a world-space canvas without one the main camera.
    const Camera* EventCamera() const;
    // The screen pixels per canvas unit (the scaler's factor; 1 without a scaler).
    float ScaleFactor() const;
    // No canvas above it in the hierarchy.
    bool IsRootCanvas() const;

private:
    // What the last placement was made from.
    struct Placement {
        int width = 0;
        int height = 0;
        float factor = 0.0f;
        float planeDistance = 0.0f;
        const Camera* camera = nullptr;
        bool orthographic = false;
        float orthographicSize = 0.0f;
        float fieldOfView = 0.0f;
        bool operator==(const Placement&) const = default;
    };

    // The canvas's node, its camera's node or an ancestor of either moved or changed parent.
    void OnPlacementChanged() override {
        placed = false;
        rootKnown = false;
    }
    // Watches the node of the camera the canvas faces, and only that one. A camera node destroyed while watched
    // leaves its ancestors counting one watcher too many; they then only look for it in vain when they move.
    void WatchEye(const Camera* camera);
    void StopWatching();
    RectTransform& OwnRect();
    // IsRootCanvas, kept until the hierarchy above the canvas changes or a canvas comes or goes.
    bool KnownRoot();

    static inline std::vector<Canvas*> live;
    // Bumped whenever a canvas is made or destroyed: a kept root answer counts only while it is unchanged.
    static inline uint64_t presence = 0;

    Ref<RectTransform> rect;
    Ref<Node> watchedEye;
    Placement placement;
    bool watching = false;
    bool placed = false;
    bool rootKnown = false;
    bool root = false;
    uint64_t rootPresence = 0;
};

}  // namespace engine
