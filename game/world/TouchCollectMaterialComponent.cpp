// The collector's trigger callbacks: pick materials up, and tell the collection controller about the station.
#include "game/world/TouchCollectMaterialComponent.h"

#include "engine/scene/Node.h"
#include "game/world/CollectBuildView.h"
#include "game/world/MaterialComponent.h"
#include "game/world/MaterialView.h"
#include "game/world/TouchBuildMaterialComponent.h"
#include "game/world/WorldView.h"

namespace ringmerge {
namespace {

// Turns the collector's trigger callbacks into calls on the world's collection controller.
// Entering a material hands it over for pickup, staying on a station reports the convoy as
// present, and leaving the station withdraws that. Without a world or its controller the callbacks
// return at once.
bool IsStation(const engine::Collider& other) {
    return other.GetNode().GetComponentInParent<TouchBuildMaterialComponent>(true) != nullptr;
}

}  // namespace

void TouchCollectMaterialComponent::OnTriggerEnter(engine::Collider& other) {
    if (!worldView || !worldView->CollectBuildView) return;
    const MaterialComponent* material = other.GetNode().GetComponentInParent<MaterialComponent>(true);
    if (!material || material->isCollect || !material->materialView || material->isMove) return;
    worldView->CollectBuildView->CollectMaterial(*material->materialView);
}

void TouchCollectMaterialComponent::OnTriggerStay(engine::Collider& other) {
    if (!worldView || !worldView->CollectBuildView) return;
    // Repeated for as long as the overlap lasts, so the start flag comes back if it was cleared in
    // between.
    if (IsStation(other)) worldView->CollectBuildView->SetBuildStart(true);
}

void TouchCollectMaterialComponent::OnTriggerExit(engine::Collider& other) {
    if (!worldView || !worldView->CollectBuildView) return;
    // Materials leave the trigger too, so the collider must belong to a station before building is
    // stopped.
    if (worldView->CollectBuildView->IsBuilding() && IsStation(other))
        worldView->CollectBuildView->SetBuildStart(false);
}

}  // namespace ringmerge
