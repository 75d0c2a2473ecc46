// The scene component above the world: it builds the world controller when play starts and steps it every frame.
#pragma once

#include <memory>

#include "engine/scene/Copyable.h"
#include "game/core/ControlViewComponent.h"

namespace ringmerge {

class WorldView;

class LoadComponent : public ControlViewComponent {
public:
    LoadComponent();
    LoadComponent(const LoadComponent& other);
    ~LoadComponent() override;

    ENGINE_COPYABLE(LoadComponent)

    // Finds the WorldComponent among its children and builds the world on it; once only.
    void LoadData();
    // The world controller once LoadData has built it, else null.
    WorldView* World() const { return worldView.get(); }

    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<WorldView> worldView;
};

}  // namespace ringmerge
