// The scaffold's visibility and its worker's half-second animation after each delivery.
#include "game/world/BuildComponent.h"

#include "engine/resources/FieldReader.h"
#include "engine/time/Time.h"

namespace ringmerge {

// Switches the node on only while the site is in the BuildIng state, and lets each delivery set
// WorkParameter and restart a timer that Update runs out. A site without an animator works too,
// since both places that drive it check first.
void BuildComponent::ReadFields(const engine::FieldReader& fields) {
    fields.Get("id", id);
    fields.Optional("BuildPos", BuildPos, engine::Ref<engine::Node>{});
}

void BuildComponent::Awake() {
    animatior = GetNode().GetComponentInChildren<engine::Animator>(true);
}

void BuildComponent::Update() {
    // The test precedes the addition, so the frame that passes 0.5 still works and the next one
    // clears the flag.
    if (currentTime >= WorkTime) {
        if (animatior) animatior->SetBool(WorkParameter, false);
        return;
    }
    currentTime += engine::Time::DeltaTime();
}

void BuildComponent::ShowBuildState(BuildHouseState buildHouseState, float) {
    GetNode().SetActive(buildHouseState == BuildHouseState::BuildIng);
}

void BuildComponent::ShowBuilding() {
    if (animatior) animatior->SetBool(WorkParameter, true);
    currentTime = 0.0f;
}

}  // namespace ringmerge
