// The build site's state against the expansion level, deliveries, and the expansion a completed site triggers.
#include "game/world/BuildView.h"

#include "game/core/UnRegisterEx.h"
#include "game/world/CompoundModule.h"
#include "game/world/CompoundSystem.h"

namespace ringmerge {

// Turns the site's index, the expansion level and the delivered count into a state and passes it
// to the component. The state is settled once at construction and again on each ExpandLevelData
// change; a delivery adds to the count and shows progress without recomputing it. The delivery
// that meets the need calls SizeUp on the board.
BuildView::BuildView(int index, IBuildActionInterface& component, int buildAllCount, int currentBuildCount)
    : BuildAllCount(buildAllCount),
      CurrentBuildCount(currentBuildCount),
      Index(index),
      site(dynamic_cast<engine::Component*>(&component)),
      module(GetModel<CompoundModule>()) {
    CheckState();
    UnRegisterWhenControlViewDestory(module->ExpandLevelData.Register([this](int) { CheckState(); }), *this);
}

IBuildActionInterface* BuildView::component() const {
    // The reference is held as a Component, so the interface is cast back on each call; a null
    // reference casts to null.
    return dynamic_cast<IBuildActionInterface*>(site.Get());
}

void BuildView::CheckState() {
    // At level 2, site 1 is BuildEnd and site 3 is Init; site 2 is BuildIng with 999 of 1000
    // delivered and BuildEnd with 1000.
    const int level = module->ExpandLevelData.Value();
    if (Index < level)
        buildState = BuildHouseState::BuildEnd;
    else if (Index > level)
        buildState = BuildHouseState::Init;
    else
        buildState = CurrentBuildCount < BuildAllCount ? BuildHouseState::BuildIng : BuildHouseState::BuildEnd;
    if (IBuildActionInterface* shown = component()) shown->ShowBuildState(buildState, Progress());
}

void BuildView::AddBuildMaterial(int count) {
    CurrentBuildCount += count;
    if (IBuildActionInterface* shown = component()) {
        shown->ShowBuilding();
        shown->ShowProgress(Progress(), true);
    }
    // The level test keeps a further delivery to a site the level has passed from calling SizeUp
    // again.
    if (CurrentBuildCount >= BuildAllCount && module->ExpandLevelData.Value() == Index)
        GetSystem<CompoundSystem>()->SizeUp();
}

engine::Node* BuildView::GetBuildPos() const {
    IBuildActionInterface* shown = component();
    return shown ? &shown->GetBuildTrnasform() : nullptr;
}

engine::Vector3 BuildView::GetBuildProgressPos() const {
    IBuildActionInterface* shown = component();
    return shown ? shown->GetBuildProgressTransform().Position() + engine::Vector3{0.0f, ProgressBadgeHeight, 0.0f}
                 : engine::Vector3{};
}

engine::Vector3 BuildView::GetBuildMaterialPos() const {
    IBuildActionInterface* shown = component();
    return shown ? shown->GetBuildMaterialTransform().Position() : engine::Vector3{};
}

float BuildView::Progress() const {
    return static_cast<float>(CurrentBuildCount) / static_cast<float>(BuildAllCount);
}

}  // namespace ringmerge
