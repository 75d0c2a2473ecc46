// The window classes that templates name by their full class names.
#include "game/ui/UIComponents.h"

#include "game/core/RegisterComponent.h"
#include "game/economy/UIOffline.h"
#include "game/economy/UIOffline2.h"
#include "game/ui/BaseUI.h"

namespace ringmerge {

void RegisterUIComponents() {
    RegisterComponent<BaseUI>();
    RegisterComponent<Offline::UIOffline>();
    RegisterComponent<Offline::UIOffline2>();
}

}  // namespace ringmerge
