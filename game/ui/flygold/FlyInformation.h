// One reward kind's panel inside the offer window. Title and description are layout data; the window writes the
// amount and places the unit model.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"

namespace ringmerge::FlyGold {

class FlyInformation : public engine::Component {
public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> Desc;
    engine::Ref<engine::Node> ModelContainerRotation;
    engine::Ref<engine::Text> txtReward;

    void ReadFields(const engine::FieldReader& fields) override;
};

}  // namespace ringmerge::FlyGold
