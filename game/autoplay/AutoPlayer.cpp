// The built-in player's hands: pressing the main window's buttons and holding at the build station.
#include "game/autoplay/AutoPlayer.h"

#include <string_view>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/services/AdvertService.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/core/App.h"
#include "game/ui/UI.h"
#include "game/ui/Win_MainWindow.h"
#include "game/world/BoardQueries.h"
#include "game/world/CollectBuildView.h"
#include "game/world/CompoundModule.h"
#include "game/world/LoadComponent.h"
#include "game/world/WorldView.h"

namespace ringmerge {

namespace {

// The main window's button of each purchase, in the order of Purchase.
constexpr std::array<std::string_view, PurchaseCount> kButtonNames{"btnMerge", "btnRunner", "btnLayout", "btnIncome"};

}  // namespace

void AutoPlayer::Step(float deltaTime) {
    const CollectBuildView* station = Station();
    const bool unloading = station && station->IsBuilding() && Loaded(*station);
    if (unloading && !holding) NoteLoad();
    HoldAtStation(station, unloading);
    sinceDecision += deltaTime;
    if (sinceDecision < DecisionInterval) return;
    sinceDecision = 0.0f;
    if (windows.Tend(unloading || holding)) return;
    Buy();
}

const CollectBuildView* AutoPlayer::Station() {
    // The search repeats on each call until a scene holds the component; after that the reference
    // is reused for as long as it tests true.
    if (!load)
        if (engine::Scene* scene = engine::Scene::Current()) load = scene->FindComponent<LoadComponent>();
    const WorldView* world = load ? load->World() : nullptr;
    worldTouched = world && world->IsTouch;
    return world ? world->CollectBuildView : nullptr;
}

// The pile, or the load gauge: at the last site, whose need is met, the pile goes first and the gauge is worked off
// after it, one a batch, while the finger stays.
bool AutoPlayer::Loaded(const CollectBuildView& station) {
    return !station.CollectMaterialViewList().empty() ||
           App::Instance().GetModel<CompoundModule>()->CurrentLoadMaterialCountData.Value() > 0;
}

void AutoPlayer::NoteLoad() {
    App& app = App::Instance();
    haulLimited = app.GetModel<CompoundModule>()->CurrentLoadMaterialCountData.Value() >=
                  app.SendQueryFromPool<Query_CapacityMaxValue>();
}

void AutoPlayer::Buy() {
    const ShopSight sight{engine::AdvertService::Shared().IsRewardedReady(), haulLimited};
    const Shop shop = Shop::Read(App::Instance(), sight);
    const std::optional<Purchase> choice = Choose(strategy, shop);
    if (!choice) return;
    engine::Button* button = MainButton(*choice);
    if (button && button->Interactable() && button->Press()) ++presses;
}

engine::Button* AutoPlayer::MainButton(Purchase which) {
    // The slot is a reference into the array, so assigning it below fills the cache. A null result
    // is stored too and simply leads to another lookup next time.
    engine::Ref<engine::Button>& cached = buttons[static_cast<size_t>(which)];
    if (cached) return cached.Get();
    UI* ui = UI::Existing();
    Win_MainWindow* window = ui ? ui->GetShowForm<Win_MainWindow>() : nullptr;
    cached = window ? WindowHabits::ButtonIn(window->GetNode(), kButtonNames[static_cast<size_t>(which)]) : nullptr;
    return cached.Get();
}

// Holds while the convoy stands at the station with something to unload.
void AutoPlayer::HoldAtStation(const CollectBuildView* station, bool unloading) {
    if (!station) return;
    if (holding) {
        framesUnheard = worldTouched ? 0 : framesUnheard + 1;
        // Let go once the pile and the load gauge are empty, when the convoy came to rest past the station, or when
        // the press never reached the world.
        if (!station->IsBuilding() || !Loaded(*station) || framesUnheard > MaxFramesUnheard)
            Release();
        return;
    }
    engine::Vector2 point;
    if (!unloading) return;
    if (!FindWorldPoint(point)) {
        windows.ClearTheView();
        return;
    }
    engine::Input::QueueMousePosition(point);
    engine::Input::QueueMouseButton(engine::MouseButton::Left, true);
    holding = true;
    framesUnheard = 0;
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
    // Tries 27 points, largest y first. On a 400 by 1000 screen they go (100, 900), (200, 900),
    // (300, 900), then (100, 800), down to y 100. On failure `point` still holds the last one
    // tried, so callers must check the result.
    for (int row = 1; row < 10; ++row)
        for (int column = 1; column < 4; ++column) {
            point = {width * static_cast<float>(column) / 4.0f, height * static_cast<float>(10 - row) / 10.0f};
            if (!events->IsPointerOverUI(point)) return true;
        }
    return false;
}

}  // namespace ringmerge
