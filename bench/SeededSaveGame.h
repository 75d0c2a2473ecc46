// The game idling on the boards the seeded built-in player holds after 5 minutes (expansion 2, 7 units, capacity 1)
// and after 8 hours (expansion 9, 27 units, capacity 9) of a fresh save, started to the battle and run for three
// minutes, so that the world steps and draws what a long-time player's does. Needs an open temporary store.
#pragma once

#include "game/autoplay/GameSession.h"

namespace ringmerge {

enum class SeededSave { FiveMinutes, EightHours };

GameSession& StartSeededSaveGame(SeededSave save);
// Ends the game StartSeededSaveGame made.
void EndSeededSaveGame();

}  // namespace ringmerge
