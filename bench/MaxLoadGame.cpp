// Building the full-load game.
#include "MaxLoadGame.h"

#include <memory>

#include "BoardSave.h"
#include "game/core/GameManager.h"
#include "game/world/CollectBuildView.h"
#include "game/world/CompoundModule.h"
#include "game/world/LoadComponent.h"
#include "game/world/MoveItemView.h"
#include "game/world/WorldView.h"

namespace ringmerge {
namespace {

std::unique_ptr<GameSession> game;

}  // namespace

GameSession& StartMaxLoadGame() {
    // A full board: capacity level 9 and three units of every level, six of level 1.
    WriteBoard({.units = {6, 3, 3, 3, 3, 3, 3, 3}, .capacityLevel = 9});
    SessionOptions options;
    options.seed = 1;
    game = std::make_unique<GameSession>(options);
    while (GameManager::Instance().State() != GameState::Battle)
        game->Run(1);
    WorldView& world = *game->Scene().FindComponent<LoadComponent>()->World();
    while (world.MaterialCount() < WorldView::MaxMaterialCount)
        world.GeneratMaterial(1 + static_cast<int>(world.MaterialCount() % 6), {12, 0, 0}, 4.0);
    for (size_t i = 0; i < world.MaterialCount(); ++i)
        world.CollectBuildView->CollectMaterial(world.MaterialAt(i));
    // Units bought over time fire out of step with one another: bullets are in flight in every frame.
    for (size_t i = 0; i < world.MoveItemCount(); ++i)
        world.MoveItemAt(i).currentFireTime = static_cast<float>(i) / static_cast<float>(world.MoveItemCount());
    game->Run(3 * 60 * 60);
    return *game;
}

void EndMaxLoadGame() {
    game.reset();
}

}  // namespace ringmerge
