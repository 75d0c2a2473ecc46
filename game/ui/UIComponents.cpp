// The window classes that templates name by their full class names.
#include "game/ui/UIComponents.h"

#include "game/core/RegisterComponent.h"
#include "game/economy/UIOffline.h"
#include "game/economy/UIOffline2.h"
#include "game/ui/BaseUI.h"
#include "game/ui/CoinComponent.h"
#include "game/ui/UIEffect.h"
#include "game/ui/UIFPS.h"
#include "game/ui/UILoading.h"
#include "game/ui/UIMessage.h"
#include "game/ui/UISupport.h"
#include "game/ui/flygold/FlyGoldUIComponents.h"

namespace ringmerge {

void RegisterUIComponents() {
    RegisterComponent<BaseUI>();
    RegisterComponent<Offline::UIOffline>();
    RegisterComponent<Offline::UIOffline2>();
    RegisterComponent<CoinComponent>();
    RegisterComponent<UIEffect>();
    RegisterComponent<UIFPS>();
    RegisterComponent<UILoading>();
    RegisterComponent<UIMessage>();
    RegisterComponent<UISupport>();
    FlyGold::RegisterFlyGoldUIComponents();
}

}  // namespace ringmerge
