// A UI image: a sprite drawn in a colour, partly filled, in its node's rectangle (or a size of its own on a node
// without a RectTransform); without a sprite's picture it draws as a rectangle with rounded corners. The colour's
// alpha is multiplied by the canvas groups above it when drawn. A partly filled image shows its left part, or its
// bottom part when it fills vertically. Templates author "color", "sprite" (a name), "cornerRadius", "fillAmount",
// "fillMethod" ("horizontal" or "vertical") and "raycastTarget".
#pragma once

#include <optional>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Copyable.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical };

class Image : public Component {
public:
    ENGINE_COPYABLE(Image)
    void ReadFields(const FieldReader& fields) override;

    const std::optional<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::optional<Sprite> value) { sprite = std::move(value); }
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    // The colour as drawn: its alpha times the effective alpha of the canvas groups above.
    Color DrawnColor() const;
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value) { fillAmount = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }
    // The node's rectangle size when it has a RectTransform, which SetSize then resizes.
    Vector2 Size() const;
    void SetSize(Vector2 value);
    // Takes the sprite's own pixel size; without a sprite the size stays.
    void SetNativeSize() {
        if (sprite) SetSize(sprite->nativeSize);
    }
    bool raycastTarget = true;
    // In the rectangle's units; drawn only where there is no picture.
    float cornerRadius = 14.0f;
    FillMethod fillMethod = FillMethod::Horizontal;

private:
    std::optional<Sprite> sprite;
    Color color = Color::White();
    float fillAmount = 1.0f;
    Vector2 size{100.0f, 100.0f};
};

}  // namespace engine
