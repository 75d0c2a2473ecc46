// A UI image that shows a render texture (what a camera drew into it) over its node's rectangle, in a colour that
// tints it; the colour's alpha is multiplied by the canvas groups above it when drawn. Without a texture it draws
// nothing. It takes no raycasts. Templates author "color".
#pragma once

#include "engine/math/Color.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Copyable.h"
#include "engine/scene/Object.h"

namespace engine {

class RawImage : public Component {
public:
    ENGINE_COPYABLE(RawImage)
    void ReadFields(const FieldReader& fields) override;

    Color color = Color::White();
    Ref<RenderTexture> texture;
};

}  // namespace engine
