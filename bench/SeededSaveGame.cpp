// Building the game on a seeded player's board.
#include "SeededSaveGame.h"

#include <memory>

#include "BoardSave.h"
#include "game/core/GameManager.h"

namespace ringmerge {
namespace {

std::unique_ptr<GameSession> game;

// The board rows of `--autoplay --seed 1` from a fresh save after 5 minutes and after 480 (whose last site counted
// 6225 delivered, which the store reads back as the site's need, 6000).
BoardSave BoardOf(SeededSave save) {
    if (save == SeededSave::FiveMinutes)
        return {.units = {2, 1, 2, 0, 2, 0, 0, 0}, .capacityLevel = 1, .expandLevel = 2, .deliveredToSite = 203,
                .unitsBought = 38, .merges = 19, .incomeLevel = 15, .highestLevel = 5};
    return {.units = {2, 2, 2, 2, 2, 2, 1, 14}, .capacityLevel = 9, .expandLevel = 9, .deliveredToSite = 6000,
            .unitsBought = 10220, .merges = 5107, .incomeLevel = 5912, .highestLevel = 8};
}

}  // namespace

GameSession& StartSeededSaveGame(SeededSave save) {
    WriteBoard(BoardOf(save));
    SessionOptions options;
    options.seed = 1;
    game = std::make_unique<GameSession>(options);
    while (GameManager::Instance().State() != GameState::Battle)
        game->Run(1);
    game->Run(3 * 60 * 60);
    return *game;
}

void EndSeededSaveGame() {
    game.reset();
}

}  // namespace ringmerge
