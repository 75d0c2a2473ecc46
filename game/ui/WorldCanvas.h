// The scene's world-space canvas and its camera, which every world-space canvas of the UI is given.
#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "game/core/SingletonComponent.h"

namespace ringmerge {

class WorldCanvas : public SingletonComponent<WorldCanvas> {
public:
    engine::Ref<engine::Canvas> ShowCanvas;
    engine::Ref<engine::Camera> ShowCamera;

    void Init() override;
};

}  // namespace ringmerge
