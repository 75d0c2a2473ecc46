// Registration of the template components by their full class names.
#include "game/config/ConfigComponents.h"

#include "game/config/LanguageComponent.h"
#include "game/core/RegisterComponent.h"
#include "game/pool/PoolComponents.h"
#include "game/ui/AutoAddListenerButton.h"
#include "game/ui/ButtonGrayComponent.h"
#include "game/ui/CurrencyComponent.h"
#include "game/ui/FollowTextComponent.h"
#include "game/ui/SafeAdapt.h"
#include "game/ui/TextComponent.h"
#include "game/ui/UIComponents.h"
#include "game/ui/WindowInfo.h"
#include "game/ui/list/LayoutComponent.h"
#include "game/util/PresentationComponents.h"
#include "game/world/BulletComponent.h"
#include "game/world/ItemComponent.h"
#include "game/world/MaterialComponent.h"
#include "game/world/ProductComponent.h"
#include "game/world/WorldComponents.h"

namespace ringmerge {

// Registers component classes so that templates can name them, some one by one and others through
// group calls that register a family of their own. A component newly used in a template needs its
// registration here or in one of those groups, done before that template is built.
void RegisterConfigComponents() {
    BufferPool::RegisterComponents();
    RegisterComponent<ItemComponent>();
    RegisterComponent<ProductComponent>();
    RegisterComponent<BulletComponent>();
    RegisterComponent<MaterialComponent>();
    RegisterComponent<WindowInfo>();
    RegisterComponent<LanguageComponent>();
    RegisterComponent<LayoutComponent>();
    RegisterComponent<TextComponent>();
    RegisterComponent<CurrencyComponent>();
    RegisterComponent<AutoAddListenerButton>();
    RegisterComponent<SafeAdapt>();
    RegisterComponent<ButtonGrayComponent>();
    RegisterComponent<FollowTextComponent>();
    // These three calls, like the BufferPool one at the top, leave the choice of classes to the
    // function called; look there before adding a class to the list above.
    RegisterPresentationComponents();
    RegisterUIComponents();
    RegisterWorldComponents();
}

}  // namespace ringmerge
