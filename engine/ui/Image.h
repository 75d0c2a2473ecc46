// A UI image: a sprite drawn in a colour, partly filled, in a rectangle of a size.
#pragma once

#include <optional>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

class Image : public Component {
public:
    const std::optional<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::optional<Sprite> value) { sprite = std::move(value); }
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value) { fillAmount = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }
    Vector2 Size() const { return size; }
    void SetSize(Vector2 value) { size = value; }
    // Takes the sprite's own pixel size; without a sprite the size stays.
    void SetNativeSize() {
        if (sprite) size = sprite->nativeSize;
    }

private:
    std::optional<Sprite> sprite;
    Color color = Color::White();
    float fillAmount = 1.0f;
    Vector2 size{100.0f, 100.0f};
};

}  // namespace engine
