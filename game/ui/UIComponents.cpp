// The window classes that templates name by their full class names.
#include "game/ui/UIComponents.h"

#include "game/core/RegisterComponent.h"
#include "game/features/offline/UIOffline.h"
#include "game/features/offline/UIOffline2.h"
#include "game/ui/BaseUI.h"

namespace ringmerge {

void RegisterUIComponents() {
    RegisterComponent<BaseUI>();
    RegisterComponent<Offline::UIOffline>();
    RegisterComponent<Offline::UIOffline2>();
}

}  // namespace ringmerge
