// The window classes that templates name by their full class names.
#include "game/ui/UIComponents.h"

#include "engine/anim/Animator.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/core/RegisterComponent.h"
#include "game/ui/offline/UIOffline.h"
#include "game/ui/offline/UIOffline2.h"
#include "game/ui/ArtViews.h"
#include "game/ui/ArtWins.h"
#include "game/ui/BaseUI.h"
#include "game/ui/CoinComponent.h"
#include "game/ui/ModelShowStage.h"
#include "game/ui/UIEffect.h"
#include "game/ui/UIFPS.h"
#include "game/ui/UILoading.h"
#include "game/ui/UIMessage.h"
#include "game/ui/UISupport.h"
#include "game/ui/Win_CoinWindow.h"
#include "game/ui/Win_FlashTxtWindow.h"
#include "game/ui/Win_MainWindow.h"
#include "game/ui/Win_MsgTipWindow.h"
#include "game/ui/Win_NewFloorGetMoreWindow.h"
#include "game/ui/Win_NewFloorWindow.h"
#include "game/ui/flygold/FlyGoldUIComponents.h"
#include "game/ui/guide/UIGuide.h"
#include "game/ui/spin/UISpin.h"

namespace ringmerge {

// Registers the window classes, the art views they read and the animation controller in one pass,
// then hands over to the fly-gold set's own function. The calls pass no name for the game's
// classes, which are told apart by type alone, while the engine's Animator is given its name
// explicitly. A template can rely on these names only after this has run.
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
    RegisterComponent<Win_CoinWindow>();
    RegisterComponent<Win_FlashTxtWindow>();
    RegisterComponent<Win_MainWindow>();
    RegisterComponent<Win_MsgTipWindow>();
    RegisterComponent<Win_NewFloorGetMoreWindow>();
    RegisterComponent<Win_NewFloorWindow>();
    // These views are parts inside a window's layout. The main window, for one, drives its price
    // buttons through FreeBtnArtView and its buff timers through TimeProgressArtView.
    RegisterComponent<FreeBtnArtView>();
    RegisterComponent<TimeProgressArtView>();
    RegisterComponent<TimeBtnArtView>();
    RegisterComponent<ModelShowArtView>();
    RegisterComponent<ModelShowStage>();
    // Art classes of whole windows sit on the window's own node, where UIBindArt looks them up on
    // creation. If a template does not carry its art class, the window logs an error and works
    // with an empty view.
    RegisterComponent<MergeMainArtWin>();
    RegisterComponent<CoinArtWin>();
    RegisterComponent<FlashTxtArtWin>();
    RegisterComponent<MsgTipArtWin>();
    RegisterComponent<NewFloorArtWin>();
    RegisterComponent<NewFloorGetMoreArtWin>();
    // The tip's clips are played by an animation controller its template carries.
    engine::ComponentRegistry::Register<engine::Animator>("Animator");
    RegisterComponent<UISpin>();
    RegisterComponent<UIGuide>();
    FlyGold::RegisterFlyGoldUIComponents();
}

}  // namespace ringmerge
