// Building the world once and stepping it every frame.
#include "game/world/LoadComponent.h"

#include "game/world/WorldComponent.h"
#include "game/world/WorldView.h"

namespace ringmerge {

LoadComponent::LoadComponent() = default;
// A copy builds its own world when asked.
LoadComponent::LoadComponent(const LoadComponent& other) : ControlViewComponent(other) {}
LoadComponent::~LoadComponent() = default;

void LoadComponent::LoadData() {
    if (worldView) {
        LogTool::WarnLog(this, "the world is already loaded");
        return;
    }
    WorldComponent* world = GetNode().GetComponentInChildren<WorldComponent>(true);
    if (!world) {
        LogTool::ErrLog(this, "no WorldComponent under " + GetNode().Name());
        return;
    }
    worldView = std::make_unique<WorldView>(*world);
}

void LoadComponent::Update() {
    if (worldView) worldView->OnUpdate();
}

void LoadComponent::OnDestroy() {
    if (!worldView) return;
    worldView->OnDestroy();
    worldView.reset();
}

}  // namespace ringmerge
