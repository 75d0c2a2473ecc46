// The start-up states of the game controller, entered in numeric order from Loading to Battle.
#pragma once

namespace ringmerge {

enum class GameState {
    None = 0,
    Loading = 1,
    InitManger = 2,
    LoadAsset = 3,
    Login = 4,
    Main = 5,
    LoadBattle = 6,
    Battle = 7,
    Pause = 8
};

}  // namespace ringmerge
