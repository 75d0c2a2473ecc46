// The grey overlay of a button: shown over the button's own image, under its labels, while the button is not
// interactable. It uses an authored "unActive" child, or makes one from the button's sprite and a grey tint.
#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Copyable.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace ringmerge {

class ButtonGrayComponent : public engine::Component {
public:
    static constexpr const char* OverlayName = "unActive";

    engine::Ref<engine::Image> image;  // the button's image; the one on the same node when not authored
    engine::Color garyColor{0.5f, 0.5f, 0.5f, 0.6f};
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::Node> unActive;

    ENGINE_COPYABLE(ButtonGrayComponent)

    // "garyColor" is written as [r, g, b] or [r, g, b, a].
    void ReadFields(const engine::FieldReader& fields) override;
    void Awake() override;
    void Update() override;

private:
    void CreateOverlay();
};

}  // namespace ringmerge
