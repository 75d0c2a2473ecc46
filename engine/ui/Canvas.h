// A UI canvas: the root of a UI tree, drawn in front of a camera at a plane distance and sized to the screen over
// its scale factor (screen-space camera), or placed in the world like any node (world space). The sorting order
// puts canvases above one another for drawing and raycasts.
#pragma once

#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Copyable.h"
#include "engine/scene/Object.h"

namespace engine {

enum class RenderMode { ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    ENGINE_COPYABLE(Canvas)
    void ReadFields(const FieldReader& fields) override;

    RenderMode renderMode = RenderMode::ScreenSpaceCamera;
    int sortingOrder = 0;
    float planeDistance = 100.0f;
    // The camera a screen-space canvas faces and raycasts go through; without one, screen pixels are world units.
    Ref<Camera> worldCamera;

    // Gives the node a RectTransform when it has none.
    void Awake() override;
    void OnEnable() override { live.push_back(this); }
    void OnDisable() override { std::erase(live, this); }
    // The live canvases of every scene, in the order they became live; raycasts start here instead of searching
    // the scene.
    static const std::vector<Canvas*>& LiveCanvases() { return live; }
    // A screen-space root canvas follows the screen size and its camera every frame.
    void LateUpdate() override { Refresh(); }
    void Refresh();

    // The camera raycasts see this canvas through: its own, or for a world-space canvas without one the main camera.
    const Camera* EventCamera() const;
    // The screen pixels per canvas unit (the scaler's factor; 1 without a scaler).
    float ScaleFactor() const;
    // No canvas above it in the hierarchy.
    bool IsRootCanvas() const;

private:
    static inline std::vector<Canvas*> live;
};

}  // namespace engine
