// An idle UI frame: five screen-space canvases with raycasters in front of a camera, 200 images, texts and buttons, a
// label per row that follows its text's width every frame, one pointer-over-UI query, and the battle windows of a
// started game shown, with nothing changing. And a gold change refreshing the main window's four purchase buttons.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/wiring/GameTypes.h"
#include "game/config/ConfigManager.h"
#include "game/core/App.h"
#include "game/core/CoDelegator.h"
#include "game/economy/GoldModule.h"
#include "game/economy/ProduceSecModule.h"
#include "game/ui/UI.h"
#include "game/ui/UIEffect.h"
#include "game/ui/Win_CoinWindow.h"
#include "game/ui/Win_FlashTxtWindow.h"
#include "game/ui/Win_MainWindow.h"
#include "tests/support/TempPrefs.h"

namespace {

using ringmerge::App;
using ringmerge::UI;

// A started game on a fresh store with every window registered, as the battle start leaves it: the effect, coin,
// main and building-hint windows shown (the flying-gold window belongs to the flying rewards).
class StartedGameUi {
public:
    StartedGameUi() {
        ringmerge::RegisterGameTypes();
        ringmerge::ConfigManager::Instance().LoadConfig();
        App::Reset();
        App::Instance();
        UI& ui = UI::Instance();
        ui.InitAllUI();
        ui.ShowForm<ringmerge::UIEffect>();
        ui.ShowForm<ringmerge::Win_CoinWindow>();
        ui.ShowForm<ringmerge::Win_MainWindow>();
        ui.ShowForm<ringmerge::Win_FlashTxtWindow>();
        // The offline stamp writes the clock to storage every two seconds: a change, and not the UI's.
        ringmerge::CoDelegator::StopRoutine("RefreshNowTime");
        // The flying reward's first draw, a minute in, reads the income rate; its query pool is made here, as the
        // first minute of play makes it.
        benchmark::DoNotOptimize(App::Instance().GetModel<ringmerge::ProduceSecModule>()->ProduceSpeedSec());
    }
    ~StartedGameUi() { App::Reset(); }
    StartedGameUi(const StartedGameUi&) = delete;
    StartedGameUi& operator=(const StartedGameUi&) = delete;

private:
    testsupport::TempPrefs prefs;
};

// Keeps an icon beside its label, as the currency counters do: reads the rendered width every frame.
class FollowLabel : public engine::Component {
public:
    engine::Text* label = nullptr;
    engine::RectTransform* icon = nullptr;
    void Update() override { icon->SetAnchoredPosition({-label->RenderedWidth() * 0.5f - 30.0f, 0.0f}); }
};

void BM_UiFrameIdle(benchmark::State& state) {
    engine::Scene scene;
    engine::Input::LinkToCurrentScene();
    engine::EventSystem& events = scene.CreateNode("EventSystem").AddComponent<engine::EventSystem>();
    engine::Node& eye = scene.CreateNode("UICamera");
    engine::Camera& camera = eye.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 6.67f;
    int nodes = 0;
    for (int c = 0; c < 5; ++c) {
        engine::Node& canvasNode = scene.CreateNode(engine::Format("Layer{0}", c));
        canvasNode.AddComponent<engine::CanvasScaler>();
        canvasNode.AddComponent<engine::Raycaster>();
        engine::Canvas& canvas = canvasNode.AddComponent<engine::Canvas>();
        canvas.worldCamera = &camera;
        canvas.sortingOrder = c + 1;
        canvas.planeDistance = 300.0f - 50.0f * static_cast<float>(c);
        engine::Node& window = scene.CreateNode("Window", &canvasNode);
        window.AddComponent<engine::CanvasGroup>();
        engine::RectTransform& windowRect = window.AddComponent<engine::RectTransform>();
        windowRect.SetAnchorMin({0, 0});
        windowRect.SetAnchorMax({1, 1});
        windowRect.SetSizeDelta({0, 0});
        for (int i = 0; i < 13; ++i) {
            engine::Node& row = scene.CreateNode(engine::Format("Row{0}", i), &window);
            row.AddComponent<engine::RectTransform>().SetAnchoredPosition({0.0f, 500.0f - 80.0f * i});
            row.AddComponent<engine::Image>().SetFillAmount(0.5f);
            row.AddComponent<engine::Button>().AddListener([] {});
            engine::Node& labelNode = scene.CreateNode("lb", &row);
            labelNode.AddComponent<engine::RectTransform>().SetSizeDelta({200, 40});
            engine::Text& label = labelNode.AddComponent<engine::Text>();
            label.SetText(engine::Format("<color=#FFD700>{0}</color>K", 1000 + i * 37));
            engine::Node& iconNode = scene.CreateNode("icon", &row);
            engine::RectTransform& icon = iconNode.AddComponent<engine::RectTransform>();
            iconNode.AddComponent<engine::Image>();
            FollowLabel& follow = row.AddComponent<FollowLabel>();
            follow.label = &label;
            follow.icon = &icon;
            nodes += 3;
        }
        nodes += 2;
    }
    const StartedGameUi game;
    state.counters["ui_nodes"] = nodes;
    // A few frames and a query first, so that the event system's search list has its room.
    for (int i = 0; i < 3; ++i)
        scene.Tick(1.0f / 60.0f);
    benchmark::DoNotOptimize(events.IsPointerOverUI({375.0f, 667.0f}));
    AllocationScope scope(state);
    for (auto _ : state) {
        scene.Tick(1.0f / 60.0f);
        benchmark::DoNotOptimize(events.IsPointerOverUI({375.0f, 667.0f}));
    }
}
BENCHMARK(BM_UiFrameIdle);

// The gold crosses the add button's price both ways, so its advert offer shows and hides on every other change.
void BM_MainWindowRefresh(benchmark::State& state) {
    engine::Scene scene;
    const StartedGameUi game;
    scene.Tick(1.0f / 60.0f);
    ringmerge::BindableProperty<double>& gold = App::Instance().GetModel<ringmerge::PlayerInfo::GoldModule>()->Gold;
    const double amounts[] = {39.0, 41.0};
    size_t next = 0;
    for (int i = 0; i < 4; ++i)
        gold.SetValue(amounts[next++ % 2]);
    AllocationScope scope(state);
    for (auto _ : state)
        gold.SetValue(amounts[next++ % 2]);
}
BENCHMARK(BM_MainWindowRefresh);

}  // namespace
