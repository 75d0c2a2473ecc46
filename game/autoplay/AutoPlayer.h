// The built-in player of headless runs: it buys what the gold covers (a merge first, then a unit, then the cheaper
// of the two upgrades), holds a finger on the world while the convoy stands at the build station with a pile, taps
// a flying reward and watches its advert, and takes the wheel's free spin once and its advert spins when an advert
// is ready.
#pragma once

#include <array>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
}

namespace ringmerge {

class BaseUI;
class CollectBuildView;
class LoadComponent;

class AutoPlayer {
public:
    // Seconds of game time between two purchase decisions; a player does not tap every frame.
    static constexpr float DecisionInterval = 0.5f;
    static constexpr int MaxFramesUnheard = 3;

    // Once a frame, before the frame runs.
    void Step(float deltaTime);

    int Presses() const { return presses; }
    int FlyRewardsTaken() const { return flyRewardsTaken; }
    int Spins() const { return spins; }

private:
    enum Button { Merge, Runner, Layout, Income, ButtonCount };

    void Buy();
    // The main window's button, found once the window is shown.
    engine::Button* MainButton(Button which);
    bool Covers(double price) const;
    bool PressIfCovered(Button which, double price);
    // The world's collection controller, once the world is built; notes whether the world hears a finger.
    const CollectBuildView* Station();
    void HoldAtStation(const CollectBuildView* station, bool unloading);
    void Release();
    void ClearTheView();
    void DismissAnnouncements();
    static bool PressIn(BaseUI& window, std::string_view name);
    void TakeFlyingReward();
    // True while the wheel is open, so that nothing else is tapped meanwhile.
    bool Spin();
    // A screen point with no UI over it now, if there is one.
    bool FindWorldPoint(engine::Vector2& point) const;

    std::array<engine::Ref<engine::Button>, ButtonCount> buttons{};
    engine::Ref<LoadComponent> load;
    float sinceDecision = 0.0f;
    bool holding = false;
    bool worldTouched = false;
    // Frames since the world last heard the held finger: input reaches it a frame or two after the press.
    int framesUnheard = 0;
    int presses = 0;
    int flyRewardsTaken = 0;
    int spins = 0;
};

}  // namespace ringmerge
