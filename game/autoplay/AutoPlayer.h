// The built-in player of headless runs: it buys from the main window as its strategy picks, holds a finger on the
// world while the convoy stands at the build station with a pile or a load to work off, and answers the game's
// windows (WindowHabits).
#pragma once

#include <array>

#include "engine/math/Vector2.h"
#include "engine/scene/Object.h"
#include "game/autoplay/PurchaseStrategy.h"
#include "game/autoplay/WindowHabits.h"

namespace engine {
class Button;
}

namespace ringmerge {

class CollectBuildView;
class LoadComponent;

class AutoPlayer {
public:
    // Seconds of game time between two purchase decisions; a player does not tap every frame.
    static constexpr float DecisionInterval = 0.5f;
    static constexpr int MaxFramesUnheard = 3;

    explicit AutoPlayer(Strategy strategy = Strategy::Flow) : strategy(strategy) {}

    // Once a frame, before the frame runs.
    void Step(float deltaTime);

    int Presses() const { return presses; }

private:
    void Buy();
    // The main window's button for a purchase, found once the window is shown.
    engine::Button* MainButton(Purchase which);
    // The world's collection controller, once the world is built; notes whether the world hears a finger.
    const CollectBuildView* Station();
    void HoldAtStation(const CollectBuildView* station, bool unloading);
    static bool Loaded(const CollectBuildView& station);
    // Notes, as the convoy reaches the station, whether it comes with a full load.
    void NoteLoad();
    void Release();
    // A screen point with no UI over it now, if there is one.
    bool FindWorldPoint(engine::Vector2& point) const;

    Strategy strategy;
    WindowHabits windows;
    std::array<engine::Ref<engine::Button>, PurchaseCount> buttons{};
    engine::Ref<LoadComponent> load;
    float sinceDecision = 0.0f;
    bool holding = false;
    bool worldTouched = false;
    bool haulLimited = false;
    // Frames since the world last heard the held finger: input reaches it a frame or two after the press.
    int framesUnheard = 0;
    int presses = 0;
};

}  // namespace ringmerge
