// The game controller: the scene singleton that fixes the process-wide settings when it is created and steps the
// per-frame update list that systems append themselves to. It survives scene loads.
#pragma once

#include <vector>

#include "game/core/ICanUpdate.h"
#include "game/core/SingletonComponent.h"

namespace ringmerge {

class GameManager : public SingletonComponent<GameManager> {
public:
    // Appended to by systems in their initialisation; an entry leaves only when it ends.
    std::vector<ICanUpdate*> ICanUpdateList;

    void Init() override;
    void Update() override;
};

}  // namespace ringmerge
