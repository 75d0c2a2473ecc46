// The game controller: the scene singleton that fixes the process-wide settings when it is created, walks the
// start-up states from loading the tables to the battle, and steps the per-frame update list that systems append
// themselves to. It survives scene loads.
#pragma once

#include <vector>

#include "engine/routine/Routine.h"
#include "game/core/GameState.h"
#include "game/core/ICanUpdate.h"
#include "game/core/SingletonComponent.h"

namespace ringmerge {

class GameManager : public SingletonComponent<GameManager> {
public:
    // Appended to by systems in their initialisation; an entry leaves only when it ends.
    std::vector<ICanUpdate*> ICanUpdateList;
    GameState curState = GameState::None;

    GameState State() const { return curState; }
    // Enters `state` and runs its action; every action but Battle's goes on to the next state.
    void SwitchState(GameState state);

    void Init() override;
    // A controller placed in the start scene boots the game; one made on demand by a lone system does not.
    void Start() override;
    void Update() override;

private:
    void NextState();
    void LoadConfig();
    engine::Routine LoadConfigSteps();
    void CreateUI();
    void InitManager();
    void LoadAsset();
    void LoginScene();
    void MainScene();
    void StartBattle();
};

}  // namespace ringmerge
