// A projector on a node: it casts its material's texture along its forward axis onto the layers it does not ignore,
// through an orthographic or perspective frustum. Nothing is drawn; it holds its settings.
#pragma once

#include <cstdint>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

class Projector final : public Component {
public:
    bool orthographic = false;
    float orthographicSize = 10.0f;
    float fieldOfView = 60.0f;  // degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 100.0f;
    uint32_t ignoreLayers = 0;
    Material material;
};

}  // namespace engine
