// The controller of one build site: what it needs and has received, the state it shows as the expansion level moves,
// and the expansion it completes when its need is met.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "game/core/ControlView.h"
#include "game/world/BuildHouseState.h"
#include "game/world/IBuildActionInterface.h"

namespace ringmerge {

class CompoundModule;

class BuildView : public ControlView {
public:
    // The progress badge stands this high over the site's progress anchor.
    static constexpr float ProgressBadgeHeight = 4.0f;

    // `component` is a scene component implementing the interface; the view stops showing once it is destroyed.
    BuildView(int index, IBuildActionInterface& component, int buildAllCount, int currentBuildCount);

    int BuildAllCount = 0;
    int CurrentBuildCount = 0;
    BuildHouseState buildState = BuildHouseState::Init;
    int Index = 0;

    // The site's component; null once its node is gone.
    IBuildActionInterface* component() const;

    void CheckState();
    void AddBuildMaterial(int count);

    engine::Node* GetBuildPos() const;
    engine::Vector3 GetBuildProgressPos() const;
    engine::Vector3 GetBuildMaterialPos() const;

private:
    float Progress() const;

    engine::Ref<engine::Component> site;
    CompoundModule* module = nullptr;
};

}  // namespace ringmerge
