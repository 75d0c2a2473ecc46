// The build station: a trigger volume on the far side of the track from the current build site, carrying a fill
// image of the site's progress and a badge that stands over the site.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Copyable.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"

namespace ringmerge {

class TouchBuildMaterialComponent : public engine::Component {
public:
    ENGINE_COPYABLE(TouchBuildMaterialComponent)
    void ReadFields(const engine::FieldReader& fields) override;

    engine::Ref<engine::Image> img_progress;
    engine::Ref<engine::Node> BuildTag;

    void ShowPregrss(float progress);
};

}  // namespace ringmerge
