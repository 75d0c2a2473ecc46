// Finding or making the grey overlay, and showing it while the button is off.
#include "game/ui/ButtonGrayComponent.h"

#include <vector>

#include "engine/resources/FieldReader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace ringmerge {

// Keeps a grey overlay in step with a button's interactable state. Awake settles on the button,
// its image and the overlay child, making the child if there is none; Update then switches the
// overlay each frame, so no code that disables the button has to notify it.
void ButtonGrayComponent::ReadFields(const engine::FieldReader& fields) {
    fields.Optional("image", image, engine::Ref<engine::Image>{});
    std::vector<float> channels;
    fields.Optional("garyColor", channels, std::vector<float>{});
    // Three channels mean an opaque tint, alpha 1; any other count than 3 or 4 keeps the default
    // colour.
    if (channels.size() == 3 || channels.size() == 4)
        garyColor = {channels[0], channels[1], channels[2], channels.size() == 4 ? channels[3] : 1.0f};
}

void ButtonGrayComponent::Awake() {
    btn = GetNode().GetComponent<engine::Button>();
    if (!image) image = GetNode().GetComponent<engine::Image>();
    unActive = GetNode().Find(OverlayName);
    if (!unActive) CreateOverlay();
}

void ButtonGrayComponent::CreateOverlay() {
    engine::Node& overlay = GetScene().CreateNode(OverlayName, &GetNode());
    // First among the children, so the labels draw on top of it.
    overlay.SetSiblingIndex(0);
    engine::RectTransform& rect = overlay.AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with a zero size delta make the overlay follow the button's
    // size.
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    overlay.SetLocalPosition(engine::Vector3::Zero());
    overlay.SetLocalScale(engine::Vector3::One());
    engine::Image& grey = overlay.AddComponent<engine::Image>();
    if (image) grey.SetSprite(image->GetSprite());
    grey.SetColor(garyColor);
    unActive = &overlay;
}

void ButtonGrayComponent::Update() {
    if (unActive && btn) unActive->SetActive(!btn->Interactable());
}

}  // namespace ringmerge
