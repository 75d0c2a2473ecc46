// The built-in player's two habits: buying from the main window and holding at the build station.
#include "game/autoplay/AutoPlayer.h"

#include <string_view>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/core/App.h"
#include "game/economy/GoldModule.h"
#include "game/ui/UI.h"
#include "game/ui/Win_MainWindow.h"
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
    HoldAtStation();
    sinceDecision += deltaTime;
    if (sinceDecision < DecisionInterval) return;
    sinceDecision = 0.0f;
    Buy();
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

// Holds while the convoy stands at the station with something to unload, lets go once the pile is empty.
void AutoPlayer::HoldAtStation() {
    engine::Scene* scene = engine::Scene::Current();
    const LoadComponent* load = scene ? scene->FindComponent<LoadComponent>() : nullptr;
    const WorldView* world = load ? load->World() : nullptr;
    const CollectBuildView* station = world ? world->CollectBuildView : nullptr;
    if (!station) return;
    const bool pile = !station->CollectMaterialViewList().empty();
    if (!holding && pile && station->IsBuilding() && FindWorldPoint()) {
        engine::Input::QueueMousePosition(worldPoint);
        engine::Input::QueueMouseButton(engine::MouseButton::Left, true);
        holding = true;
    } else if (holding && !pile) {
        engine::Input::QueueMouseButton(engine::MouseButton::Left, false);
        holding = false;
    }
}

bool AutoPlayer::FindWorldPoint() {
    if (worldPointFound) return true;
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events) return false;
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    for (int row = 1; row < 10 && !worldPointFound; ++row)
        for (int column = 1; column < 4 && !worldPointFound; ++column) {
            const engine::Vector2 point{width * static_cast<float>(column) / 4.0f,
                                        height * static_cast<float>(10 - row) / 10.0f};
            if (events->IsPointerOverUI(point)) continue;
            worldPoint = point;
            worldPointFound = true;
        }
    return worldPointFound;
}

}  // namespace ringmerge
