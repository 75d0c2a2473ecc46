// One answer per window, found by its class among the shown windows.
#include "game/autoplay/WindowHabits.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/services/AdvertService.h"
#include "engine/ui/Button.h"
#include "game/core/App.h"
#include "game/ui/offline/UIOffline.h"
#include "game/ui/offline/UIOffline2.h"
#include "game/features/spin/SpinGuideModule.h"
#include "game/features/spin/SpinModule.h"
#include "game/ui/UI.h"
#include "game/ui/UIEffect.h"
#include "game/ui/UISupport.h"
#include "game/ui/Win_CoinWindow.h"
#include "game/ui/Win_FlashTxtWindow.h"
#include "game/ui/Win_MainWindow.h"
#include "game/ui/Win_NewFloorGetMoreWindow.h"
#include "game/ui/Win_NewFloorWindow.h"
#include "game/ui/flygold/UIFlyGoldGif.h"
#include "game/ui/flygold/UIFlyReward.h"
#include "game/ui/spin/UISpin.h"

namespace ringmerge {
namespace {

template <typename... T>
bool IsOneOf(const BaseUI& window) {
    // Compares the exact runtime class, so a window derived from a listed one does not match.
    return ((typeid(window) == typeid(T)) || ...);
}

// The windows the battle shows for itself and keeps shown.
bool IsBattleWindow(const BaseUI& window) {
    return IsOneOf<Win_MainWindow, Win_CoinWindow, Win_FlashTxtWindow, UIEffect, FlyGold::UIFlyGoldGif>(window);
}

// The windows with an answer of their own here.
bool IsAnswered(const BaseUI& window) {
    // CloseOthers passes these over even when it closes all, so a class added here needs its own
    // handling in Tend and ClearTheView.
    return IsOneOf<Offline::UIOffline2, Offline::UIOffline, Win_NewFloorGetMoreWindow, Win_NewFloorWindow, UISupport,
                   FlyGold::UIFlyReward, UISpin>(window);
}

bool IsShown(const BaseUI* window) {
    // Compares addresses without reading through `window`, so a pointer to a window that is
    // already gone may be asked about.
    const std::vector<BaseUI*>& shown = UI::Instance().showUIList;
    return std::find(shown.begin(), shown.end(), window) != shown.end();
}

bool AdvertReady() {
    return engine::AdvertService::Shared().IsRewardedReady();
}

}  // namespace

bool WindowHabits::Tend(bool atStation) {
    ClaimOffline();
    DismissAnnouncements();
    CloseOthers(false);
    // At the station the windows are still answered, but no spin is started and no flying reward
    // taken.
    if (atStation) return false;
    // True tells the caller that the wheel was open or has just been asked for; the flying reward
    // then waits for a later call.
    if (Spin()) return true;
    TakeFlyingReward();
    return false;
}

void WindowHabits::ClearTheView() {
    UI& ui = UI::Instance();
    // Unlike Spin, this closes the wheel even while it turns.
    if (ui.GetShowForm<UISpin>()) ui.CloseForm<UISpin>();
    if (FlyGold::UIFlyReward* offer = ui.GetShowForm<FlyGold::UIFlyReward>()) PressIn(*offer, "btnClose");
    ClaimOffline();
    DismissAnnouncements();
    CloseOthers(true);
}

// The reward closes the window; an advert that ended with the window still shown has failed, and the plain claim
// (or, for the offer that pays only through an advert, closing) follows.
void WindowHabits::ClaimOffline() {
    UI& ui = UI::Instance();
    // An earlier call pressed this window's advert button. While the window is shown and an advert
    // plays, nothing is pressed; once it has gone or its advert has ended, it is forgotten.
    if (claimWindow) {
        if (IsShown(claimWindow)) {
            if (engine::AdvertService::Shared().PlayingCount() > 0) return;
            if (auto* choice = ui.GetShowForm<Offline::UIOffline>(); choice == claimWindow)
                PressIn(*choice, "btnClose");
            else if (auto* plain = ui.GetShowForm<Offline::UIOffline2>(); plain == claimWindow)
                PressIn(*plain, "btnClose");
        }
        claimWindow = nullptr;
        // A further offer waits for the next call, so one call never both settles an old claim and
        // starts a new one.
        return;
    }
    if (Offline::UIOffline2* plain = ui.GetShowForm<Offline::UIOffline2>()) Claim(*plain);
    if (Offline::UIOffline* choice = ui.GetShowForm<Offline::UIOffline>()) Claim(*choice);
}

void WindowHabits::Claim(BaseUI& window) {
    // Asked once, so that the window is remembered exactly when the advert button is the one
    // pressed.
    const bool watch = AdvertReady();
    if (watch) claimWindow = &window;
    PressIn(window, watch ? "btnAD" : "btnClose");
}

// A new highest unit: take the free one through an advert when one is ready. A finished house: carry on. The rate
// prompt: not now.
void WindowHabits::DismissAnnouncements() {
    UI& ui = UI::Instance();
    if (Win_NewFloorGetMoreWindow* unit = ui.GetShowForm<Win_NewFloorGetMoreWindow>())
        PressIn(*unit, AdvertReady() ? "btnGet" : "btnOK");
    if (Win_NewFloorWindow* house = ui.GetShowForm<Win_NewFloorWindow>()) PressIn(*house, "btnOK");
    if (UISupport* prompt = ui.GetShowForm<UISupport>()) PressIn(*prompt, "btnNo");
}

void WindowHabits::CloseOthers(bool all) {
    std::vector<BaseUI*>& shown = UI::Instance().showUIList;
    // Goes from the last window to the first, since closing shortens the list. If closing index 4
    // of five leaves two windows, indices 3 and 2 are skipped and 1 comes next.
    for (size_t i = shown.size(); i-- > 0;) {
        if (i >= shown.size()) continue;  // a closing window closed others of its own
        BaseUI& window = *shown[i];
        if (IsBattleWindow(window) || IsAnswered(window)) continue;
        // Unless all must go, a window stays if it has no windowInfo or does not block control.
        if (!all && !(window.windowInfo && window.windowInfo->mBlockCtrl)) continue;
        // Stops at the first close button that accepts the press; the window is closed directly
        // only when none does.
        const bool pressed = std::any_of(window.addCloseBtnListenerList.begin(), window.addCloseBtnListenerList.end(),
                                          [](const auto& button) {
            return button && button->Press();
        });
        if (!pressed) window.CloseForm(false);
    }
}

// Searches depth first below `root`, whose own name is not tested. A match without a Button gives
// null at its level, and the outer call goes on to the next sibling.
engine::Button* WindowHabits::ButtonIn(engine::Node& root, std::string_view name) {
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        engine::Node& child = *root.GetChild(i);
        if (child.Name() == name) return child.GetComponent<engine::Button>();
        if (engine::Button* found = ButtonIn(child, name)) return found;
    }
    return nullptr;
}

bool WindowHabits::PressIn(BaseUI& window, std::string_view name) {
    engine::Button* button = ButtonIn(window.GetNode(), name);
    // False both when no such button is found and when the button refuses the press.
    return button && button->Press();
}

void WindowHabits::TakeFlyingReward() {
    UI& ui = UI::Instance();
    // An offer already open is answered before another icon is tapped, through its advert if one
    // is ready.
    if (FlyGold::UIFlyReward* offer = ui.GetShowForm<FlyGold::UIFlyReward>()) {
        PressIn(*offer, AdvertReady() ? "btnAD" : "btnClose");
        return;
    }
    FlyGold::UIFlyGoldGif* host = ui.GetShowForm<FlyGold::UIFlyGoldGif>();
    if (host && host->IsIconFlying()) host->TapIcon();
}

bool WindowHabits::Spin() {
    UI& ui = UI::Instance();
    App& app = App::Instance();
    if (UISpin* wheel = ui.GetShowForm<UISpin>()) {
        // A wheel that has stopped is closed here, and this call still returns true, so a new spin
        // can start on the next call at the earliest.
        if (!wheel->IsTurning()) ui.CloseForm<UISpin>();
        return true;
    }
    const bool free = app.GetModel<SpinGuideModule>()->GuideType.Value() == SpinGuideType::StartTurn;
    // An advert spin needs both a count left and an advert ready; the free one needs neither.
    const bool advert = app.GetModel<SpinModule>()->AdPlayCountData.Value() > 0 && AdvertReady();
    if (!free && !advert) return false;
    // The wheel may fail to open, so it is checked before the tap; the result is true either way.
    if (UISpin* wheel = ui.ShowForm<UISpin>()) wheel->TapSpin();
    return true;
}

}  // namespace ringmerge
