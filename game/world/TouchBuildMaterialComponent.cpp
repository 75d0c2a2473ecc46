// The station's authored parts and its progress fill.
#include "game/world/TouchBuildMaterialComponent.h"

#include "engine/resources/FieldReader.h"

namespace ringmerge {

void TouchBuildMaterialComponent::ReadFields(const engine::FieldReader& fields) {
    fields.Optional("img_progress", img_progress, engine::Ref<engine::Image>{});
    fields.Optional("BuildTag", BuildTag, engine::Ref<engine::Node>{});
}

void TouchBuildMaterialComponent::ShowPregrss(float progress) {
    if (img_progress) img_progress->SetFillAmount(progress);
}

}  // namespace ringmerge
