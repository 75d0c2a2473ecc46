// The authored parts of a reward panel.
#include "game/ui/flygold/FlyInformation.h"

#include "engine/resources/FieldReader.h"

namespace ringmerge::FlyGold {

// Fills the panel's four references by field name; one that the template leaves out stays empty,
// so code using the panel has to check it first.
void FlyInformation::ReadFields(const engine::FieldReader& fields) {
    fields.Optional("title", title, engine::Ref<engine::Text>{});
    fields.Optional("Desc", Desc, engine::Ref<engine::Text>{});
    fields.Optional("ModelContainerRotation", ModelContainerRotation, engine::Ref<engine::Node>{});
    fields.Optional("txtReward", txtReward, engine::Ref<engine::Text>{});
}

}  // namespace ringmerge::FlyGold
