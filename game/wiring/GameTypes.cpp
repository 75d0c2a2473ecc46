// Registration of the template components by their full class names, and of the world's pool tables.
#include "game/wiring/GameTypes.h"

#include "engine/wiring/EngineTypes.h"
#include "game/config/ConfigManager.h"
#include "game/config/EffectConfigPool.h"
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
#include "game/ui/WorldWindows.h"
#include "game/ui/list/LayoutComponent.h"
#include "game/util/PresentationComponents.h"
#include "game/world/BulletComponent.h"
#include "game/world/ItemComponent.h"
#include "game/world/MaterialComponent.h"
#include "game/world/PoolTables.h"
#include "game/world/ProductComponent.h"
#include "game/world/WorldComponents.h"

namespace ringmerge {

// Makes component classes and tables known by type, so that data files can refer to them before
// any is read. It has to run before ConfigManager::LoadConfig and before a template is checked or
// built, as CheckGameData does. The engine's own types go first, then the game's components, and
// the world's four pool tables last.
void RegisterGameTypes() {
    engine::RegisterEngineTypes();
    BufferPool::RegisterComponents();
    RegisterComponent<BufferPool::EffectConfigPool>();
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
    // These three calls register whole groups, each kept next to its own classes, so a new
    // component of such a group is added there and not in this list.
    RegisterPresentationComponents();
    RegisterUIComponents();
    RegisterWorldComponents();
    // Use receives a bare address, so the object must outlive this call. As a function-local
    // static it is built once and lasts until the program ends, and a repeated call passes the
    // same object.
    static WorldWindows worldWindows;
    IWorldWindows::Use(&worldWindows);
    ConfigManager& tables = ConfigManager::Instance();
    // A table type has to be registered before LoadConfig. The start-up pools and GameAnswers
    // later fetch these tables by the same types through GetConfig.
    tables.RegisterTable<ItemConfig>();
    tables.RegisterTable<ProductConfig>();
    tables.RegisterTable<BulletConfig>();
    tables.RegisterTable<MaterialConfig>();
}

}  // namespace ringmerge
