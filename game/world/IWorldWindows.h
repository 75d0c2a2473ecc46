// What the world asks of the windows and texts above it: a finished house opens the new-floor window, the world
// controller writes the building hint each frame, and earned gold rises as a floating text. The UI layer answers;
// the game's wiring hands its answer over, and until then the world shows none of these.
#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class Component;
class Node;
}  // namespace engine

namespace ringmerge {

// The building hint's window, as the world writes it.
class IBuildHint {
public:
    virtual ~IBuildHint() = default;
    // Whether the player should hold a finger on the build station now.
    virtual void SetBuildGuide(bool shown) = 0;
};

class IWorldWindows {
public:
    virtual ~IWorldWindows() = default;

    // Opens the new-floor window on a copy of the finished house.
    virtual void ShowNewFloorWindow(engine::Node& house) = 0;
    // The building hint's window (a component that is an IBuildHint), or null when the UI has none.
    virtual engine::Component* FindBuildHint() = 0;
    // Shows "+earned" rising from `endPos` on the world canvas (while anything draws: see engine::Drawn).
    virtual void ShowGoldText(double earned, engine::Vector3 endPos) = 0;

    static IWorldWindows* Current() { return current; }
    static void Use(IWorldWindows* windows) { current = windows; }

private:
    static inline IWorldWindows* current = nullptr;
};

}  // namespace ringmerge
