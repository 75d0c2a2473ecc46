// Image sizes through the node's rectangle, the drawn colour and the authored fields.
#include "engine/ui/Image.h"

#include <string>

#include "engine/resources/FieldReader.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Authored fields are read into the image, with the fill amount going through SetFillAmount to be
// clamped to 0..1. Size and SetSize look up the node's RectTransform at each call and use the
// image's own size only when there is none.
void Image::ReadFields(const FieldReader& fields) {
    float fill = 1.0f;
    fields.Optional("fillAmount", fill, 1.0f);
    SetFillAmount(fill);
    fields.Optional("raycastTarget", raycastTarget, true);
    fields.Optional("color", color, Color::White());
    fields.Optional("cornerRadius", cornerRadius, 14.0f);
    std::string method;
    if (fields.Optional("fillMethod", method, std::string("horizontal"))) {
        if (method == "horizontal" || method == "vertical")
            fillMethod = method == "vertical" ? FillMethod::Vertical : FillMethod::Horizontal;
        else
            fields.Field("fillMethod").Error("is neither horizontal nor vertical");
    }
    std::string spriteName;
    // An empty name leaves the current sprite as it is.
    if (fields.Optional("sprite", spriteName, std::string()) && !spriteName.empty())
        sprite = Sprite{spriteName, {}};
}

Color Image::DrawnColor() const {
    Color drawn = color;
    // Only the local copy is scaled, so repeated calls do not compound the groups' alpha.
    drawn.a *= CanvasGroup::EffectiveAlpha(GetNode());
    return drawn;
}

Vector2 Image::Size() const {
    const RectTransform* rect = GetNode().GetComponent<RectTransform>();
    return rect ? rect->Size() : size;
}

void Image::SetSize(Vector2 value) {
    RectTransform* rect = GetNode().GetComponent<RectTransform>();
    if (!rect) {
        size = value;
        return;
    }
    // Keeps the anchors: the size delta takes up what the anchored span does not give.
    const Vector2 span = rect->Size() - rect->SizeDelta();
    // In a parent 400 wide with anchors 0 and 1, a delta of -20 gives size 380 and span 400;
    // asking for 300 sets the delta to -100.
    rect->SetSizeDelta(value - span);
}

}  // namespace engine
