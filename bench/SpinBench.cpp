// The wheel window on a started game: a frame with the tutorial's finger following the free-spin button, and a
// whole advert-spin turn (the result, three seconds of frames, the payment).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/scene/Scene.h"
#include "game/wiring/GameTypes.h"
#include "game/config/ConfigManager.h"
#include "game/wiring/StartupPools.h"
#include "game/core/App.h"
#include "game/features/spin/SpinGuideModule.h"
#include "game/features/spin/SpinSystem.h"
#include "game/ui/UI.h"
#include "game/ui/UIComponents.h"
#include "game/ui/spin/UISpin.h"
#include "tests/support/TempPrefs.h"

namespace ringmerge {
namespace {

constexpr float Frame = 1.0f / 60.0f;

// Shows the wheel window on a started game (in its tutorial or past it), lets the opening settle, then counts the
// allocations of `step`'s timed loop.
template <typename Step>
void RunOnWheel(benchmark::State& state, bool tutorial, Step step) {
    testsupport::TempPrefs prefs;
    engine::Scene scene;
    RegisterGameTypes();
    RegisterUIComponents();
    ConfigManager::Instance().LoadConfig();
    App::Reset();
    App& app = App::Instance();
    if (!tutorial) app.GetModel<SpinGuideModule>()->GuideType.SetValue(SpinGuideType::End);
    FillStartupPools();
    UI::Instance().InitAllUI();
    UISpin& window = *UI::Instance().ShowForm<UISpin>();
    for (int i = 0; i < 60; ++i)
        scene.Tick(Frame);
    step(app, scene, window);
    {
        AllocationScope scope(state);
        for (auto _ : state)
            step(app, scene, window);
    }
    App::Reset();
}

void BM_SpinGuideFingerFrame(benchmark::State& state) {
    RunOnWheel(state, true, [](App&, engine::Scene& scene, UISpin&) { scene.Tick(Frame); });
}
BENCHMARK(BM_SpinGuideFingerFrame);

void BM_SpinTurnAndPay(benchmark::State& state) {
    RunOnWheel(state, false, [](App& app, engine::Scene& scene, UISpin& window) {
        app.SendEvent(SpinResult{2});
        while (window.IsTurning())
            scene.Tick(Frame);
    });
}
BENCHMARK(BM_SpinTurnAndPay);

}  // namespace
}  // namespace ringmerge
