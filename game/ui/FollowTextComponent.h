// An icon kept glued to the left edge of a text as the text changes, the pair optionally re-centred on a fixed x.
#pragma once

#include "engine/scene/Copyable.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ringmerge {

class FollowTextComponent : public engine::Component {
public:
    float space = 0.0f;  // gap between icon and text
    bool isCenter = false;
    float CenterPos = 0.0f;                         // x of the pair's centre
    engine::Ref<engine::RectTransform> followNode;  // the icon; the node's first child when not authored
    engine::Ref<engine::RectTransform> selfRect;
    engine::Ref<engine::Text> lb;

    ENGINE_COPYABLE(FollowTextComponent)

    void ReadFields(const engine::FieldReader& fields) override;
    void Awake() override;
    void Update() override;
};

}  // namespace ringmerge
