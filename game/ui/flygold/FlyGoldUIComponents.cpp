// The flying-reward view components that templates name by their full class names.
#include "game/ui/flygold/FlyGoldUIComponents.h"

#include "game/core/RegisterComponent.h"
#include "game/ui/flygold/FlyInformation.h"
#include "game/ui/flygold/FlyReward.h"
#include "game/ui/flygold/TimeProgress.h"
#include "game/ui/flygold/UIFlyGoldGif.h"
#include "game/ui/flygold/UIFlyReward.h"
#include "game/ui/flygold/WaitMainFlyComponent.h"
#include "game/ui/flygold/WaitMainFlyComponent_Child.h"

namespace ringmerge::FlyGold {

// Registers the seven component types of the flying-reward views, from the icon and its host
// window to the offer window, its panels and the buff timers; a further type that templates are to
// name needs its own line here.
void RegisterFlyGoldUIComponents() {
    RegisterComponent<FlyInformation>();
    RegisterComponent<FlyReward>();
    RegisterComponent<TimeProgress>();
    RegisterComponent<UIFlyGoldGif>();
    RegisterComponent<UIFlyReward>();
    RegisterComponent<WaitMainFlyComponent>();
    RegisterComponent<WaitMainFlyComponent_Child>();
}

}  // namespace ringmerge::FlyGold
