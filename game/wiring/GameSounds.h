// Which of the game's events plays which sound effect: a button's tap, a purchase (gold spent), a merge, gold paid at
// the build site, a flying reward taken and the wheel's prize; the wheel's ticks and a finished house are asked for by
// their windows. Switching sound off silences what still plays.
#pragma once

#include "game/core/ISystem.h"

namespace ringmerge {

class GameSounds : public AbstractSystem {
protected:
    // Loads every effect's clip once per process, then listens.
    void OnInit() override;
};

}  // namespace ringmerge
