// The built-in player's habits: buying from the main window, holding at the build station, taking flying rewards
// and spinning the wheel.
#include "game/autoplay/AutoPlayer.h"

#include <string_view>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/services/AdvertService.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/core/App.h"
#include "game/economy/GoldModule.h"
#include "game/features/spin/SpinGuideModule.h"
#include "game/features/spin/SpinModule.h"
#include "game/ui/UI.h"
#include "game/ui/Win_MainWindow.h"
#include "game/ui/Win_NewFloorGetMoreWindow.h"
#include "game/ui/Win_NewFloorWindow.h"
#include "game/ui/flygold/UIFlyGoldGif.h"
#include "game/ui/flygold/UIFlyReward.h"
#include "game/ui/spin/UISpin.h"
#include "game/world/BoardQueries.h"
#include "game/world/CollectBuildView.h"
#include "game/world/LoadComponent.h"
#include "game/world/WorldView.h"

namespace ringmerge {

namespace {

constexpr std::array<std::string_view, 4> kButtonNames{"btnMerge", "btnRunner", "btnLayout", "btnIncome"};

engine::Node* FindDescendant(engine::Node& node, std::string_view name) {
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        engine::Node& child = *node.GetChild(i);
        if (child.Name() == name) return &child;
        if (engine::Node* found = FindDescendant(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void AutoPlayer::Step(float deltaTime) {
    const CollectBuildView* station = Station();
    const bool unloading = station && !station->CollectMaterialViewList().empty() && station->IsBuilding();
    HoldAtStation(station, unloading);
    sinceDecision += deltaTime;
    if (sinceDecision < DecisionInterval) return;
    sinceDecision = 0.0f;
    DismissAnnouncements();
    // Windows that cover the world wait until the convoy has left the station.
    if (!unloading && !holding) {
        if (Spin()) return;
        TakeFlyingReward();
    }
    Buy();
}

const CollectBuildView* AutoPlayer::Station() {
    if (!load)
        if (engine::Scene* scene = engine::Scene::Current()) load = scene->FindComponent<LoadComponent>();
    const WorldView* world = load ? load->World() : nullptr;
    worldTouched = world && world->IsTouch;
    return world ? world->CollectBuildView : nullptr;
}

// A new highest unit: take the free one through an advert when one is ready. A finished house: carry on.
void AutoPlayer::DismissAnnouncements() {
    UI& ui = UI::Instance();
    if (Win_NewFloorGetMoreWindow* unit = ui.GetShowForm<Win_NewFloorGetMoreWindow>())
        PressIn(*unit, engine::AdvertService::Shared().IsRewardedReady() ? "btnGet" : "btnOK");
    if (Win_NewFloorWindow* house = ui.GetShowForm<Win_NewFloorWindow>()) PressIn(*house, "btnOK");
}

bool AutoPlayer::PressIn(BaseUI& window, std::string_view name) {
    engine::Node* node = FindDescendant(window.GetNode(), name);
    engine::Button* button = node ? node->GetComponent<engine::Button>() : nullptr;
    return button && button->Press();
}

void AutoPlayer::TakeFlyingReward() {
    UI& ui = UI::Instance();
    if (FlyGold::UIFlyReward* offer = ui.GetShowForm<FlyGold::UIFlyReward>()) {
        const bool watch = engine::AdvertService::Shared().IsRewardedReady();
        if (PressIn(*offer, watch ? "btnAD" : "btnClose") && watch) ++flyRewardsTaken;
        return;
    }
    FlyGold::UIFlyGoldGif* host = ui.GetShowForm<FlyGold::UIFlyGoldGif>();
    if (host && host->IsIconFlying()) host->TapIcon();
}

bool AutoPlayer::Spin() {
    UI& ui = UI::Instance();
    App& app = App::Instance();
    if (UISpin* wheel = ui.GetShowForm<UISpin>()) {
        if (!wheel->IsTurning()) ui.CloseForm<UISpin>();
        return true;
    }
    const bool free = app.GetModel<SpinGuideModule>()->GuideType.Value() == SpinGuideType::StartTurn;
    const bool advert =
        app.GetModel<SpinModule>()->AdPlayCountData.Value() > 0 && engine::AdvertService::Shared().IsRewardedReady();
    if (!free && !advert) return false;
    UISpin* wheel = ui.ShowForm<UISpin>();
    if (wheel && wheel->TapSpin()) ++spins;
    return true;
}

void AutoPlayer::Buy() {
    App& app = App::Instance();
    if (PressIfCovered(Merge, app.SendQueryFromPool<Query_CompoundCost>())) return;
    if (PressIfCovered(Runner, app.SendQueryFromPool<Query_GeneraItemCost>())) return;
    const engine::Button* layout = MainButton(Layout);
    const double layoutCost = app.SendQueryFromPool<Query_AddCapacityCost>();
    const double incomeCost = app.SendQueryFromPool<Query_IncomeCost>();
    if (layout && layout->Interactable() && layoutCost <= incomeCost) {
        PressIfCovered(Layout, layoutCost);
        return;
    }
    PressIfCovered(Income, incomeCost);
}

engine::Button* AutoPlayer::MainButton(Button which) {
    engine::Ref<engine::Button>& cached = buttons[which];
    if (cached) return cached.Get();
    UI* ui = UI::Existing();
    Win_MainWindow* window = ui ? ui->GetShowForm<Win_MainWindow>() : nullptr;
    engine::Node* node = window ? FindDescendant(window->GetNode(), kButtonNames[which]) : nullptr;
    cached = node ? node->GetComponent<engine::Button>() : nullptr;
    return cached.Get();
}

bool AutoPlayer::Covers(double price) const {
    return App::Instance().GetModel<PlayerInfo::GoldModule>()->Gold.Value() >= price;
}

bool AutoPlayer::PressIfCovered(Button which, double price) {
    engine::Button* button = MainButton(which);
    if (!button || !button->Interactable() || !Covers(price) || !button->Press()) return false;
    ++presses;
    return true;
}

// Holds while the convoy stands at the station with something to unload.
void AutoPlayer::HoldAtStation(const CollectBuildView* station, bool unloading) {
    if (!station) return;
    if (holding) {
        framesUnheard = worldTouched ? 0 : framesUnheard + 1;
        // Let go once the pile is empty, when the convoy came to rest past the station, or when the press never
        // reached the world.
        if (!station->IsBuilding() || station->CollectMaterialViewList().empty() || framesUnheard > MaxFramesUnheard)
            Release();
        return;
    }
    engine::Vector2 point;
    if (!unloading) return;
    if (!FindWorldPoint(point)) {
        ClearTheView();
        return;
    }
    engine::Input::QueueMousePosition(point);
    engine::Input::QueueMouseButton(engine::MouseButton::Left, true);
    holding = true;
    framesUnheard = 0;
}

// Closes what covers the world: the wheel (a turn still running pays at once) and the reward offer (declined).
void AutoPlayer::ClearTheView() {
    UI& ui = UI::Instance();
    if (ui.GetShowForm<UISpin>()) ui.CloseForm<UISpin>();
    if (FlyGold::UIFlyReward* offer = ui.GetShowForm<FlyGold::UIFlyReward>()) PressIn(*offer, "btnClose");
    DismissAnnouncements();
}

void AutoPlayer::Release() {
    engine::Input::QueueMouseButton(engine::MouseButton::Left, false);
    holding = false;
}

bool AutoPlayer::FindWorldPoint(engine::Vector2& point) const {
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events) return false;
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    for (int row = 1; row < 10; ++row)
        for (int column = 1; column < 4; ++column) {
            point = {width * static_cast<float>(column) / 4.0f, height * static_cast<float>(10 - row) / 10.0f};
            if (!events->IsPointerOverUI(point)) return true;
        }
    return false;
}

}  // namespace ringmerge
