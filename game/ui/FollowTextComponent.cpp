// Placing the icon beside the text's rendered width each frame.
#include "game/ui/FollowTextComponent.h"

#include "engine/resources/FieldReader.h"
#include "engine/scene/Node.h"

namespace ringmerge {

// Places an icon to the left of a text's rendered width every frame and, when asked, shifts the
// text so that the pair sits centred on a fixed x. Awake fills in the references Update works
// from; without an icon or a text, Update does nothing.
void FollowTextComponent::ReadFields(const engine::FieldReader& fields) {
    fields.Optional("space", space, 0.0f);
    fields.Optional("isCenter", isCenter, false);
    fields.Optional("CenterPos", CenterPos, 0.0f);
    fields.Optional("followNode", followNode, engine::Ref<engine::RectTransform>{});
}

void FollowTextComponent::Awake() {
    if (!followNode) {
        if (engine::Node* first = GetNode().GetChild(0)) followNode = first->GetComponent<engine::RectTransform>();
        // Only an icon found this way gets centred anchors; an authored one keeps its own.
        if (followNode) {
            followNode->SetAnchorMin({0.5f, 0.5f});
            followNode->SetAnchorMax({0.5f, 0.5f});
        }
    }
    lb = GetNode().GetComponent<engine::Text>();
    selfRect = GetNode().GetComponent<engine::RectTransform>();
}

void FollowTextComponent::Update() {
    if (!followNode || !lb) return;
    const float iconWidth = followNode->Size().x;
    const float textWidth = lb->RenderedWidth();
    // With an icon 40 wide, a text 100 wide and a space of 10, x is -80.
    followNode->SetAnchoredPosition({-(iconWidth + textWidth) / 2.0f - space, 0.0f});
    if (!isCenter || !selfRect) return;
    // A hidden icon takes no room, so the text itself is centred.
    const float x = followNode->GetNode().ActiveSelf() ? CenterPos + (iconWidth + space) / 2.0f : CenterPos;
    selfRect->SetAnchoredPosition({x, selfRect->AnchoredPosition().y});
}

}  // namespace ringmerge
