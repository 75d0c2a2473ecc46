// The built-in player of headless runs: it buys what the gold covers (a merge first, then a unit, then the cheaper
// of the two upgrades) and holds a finger on the world while the convoy stands at the build station with a pile.
#pragma once

#include <array>

#include "engine/math/Vector2.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
}

namespace ringmerge {

class AutoPlayer {
public:
    // Seconds of game time between two purchase decisions; a player does not tap every frame.
    static constexpr float DecisionInterval = 0.5f;

    // Once a frame, before the frame runs.
    void Step(float deltaTime);

    int Presses() const { return presses; }

private:
    enum Button { Merge, Runner, Layout, Income, ButtonCount };

    void Buy();
    // The main window's button, found once the window is shown.
    engine::Button* MainButton(Button which);
    bool Covers(double price) const;
    bool PressIfCovered(Button which, double price);
    void HoldAtStation();
    // A screen point with no UI over it, searched once.
    bool FindWorldPoint();

    std::array<engine::Ref<engine::Button>, ButtonCount> buttons{};
    float sinceDecision = 0.0f;
    bool holding = false;
    bool worldPointFound = false;
    engine::Vector2 worldPoint{};
    int presses = 0;
};

}  // namespace ringmerge
