// The whole game at its heaviest, shared by the frame benchmarks: the start-up chain to the battle with every battle
// window shown, 27 units at capacity level 9 firing at every producer ring of expansion level 0, bullets in flight, a
// full pile of 600 carried materials, the store committed by the frame hook, after three minutes of play that bring
// every pool and contact list to its busiest. Needs an open temporary store.
#pragma once

#include "game/autoplay/GameSession.h"

namespace ringmerge {

GameSession& StartMaxLoadGame();
// Ends the game StartMaxLoadGame made.
void EndMaxLoadGame();

}  // namespace ringmerge
