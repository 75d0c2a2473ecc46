// A frame of the flying-reward views on a started game: the icon wandering from side to side and two parked offers
// counting down in the side list, each text written only when its value changes.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/scene/Scene.h"
#include "engine/time/DateTime.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "game/wiring/GameTypes.h"
#include "game/config/ConfigManager.h"
#include "game/core/App.h"
#include "game/core/CoDelegator.h"
#include "game/features/flygold/FlyGoldCommands.h"
#include "game/features/flygold/FlyGoldData.h"
#include "game/features/flygold/FlyGoldSystem.h"
#include "game/ui/UI.h"
#include "game/ui/UIComponents.h"
#include "game/ui/flygold/UIFlyGoldGif.h"
#include "game/ui/flygold/WaitMainFlyComponent.h"
#include "tests/support/TempPrefs.h"

namespace ringmerge {
namespace {

constexpr float FrameTime = 1.0f / 60.0f;

class FlyRewardScene {
public:
    FlyRewardScene() {
        engine::WallClock::Set(engine::DateTime::FromCivil(2024, 5, 1, 12, 0, 0));
        ConfigManager::Instance().LoadConfig();
        RegisterGameTypes();
        RegisterUIComponents();
        App::Reset();
        App& app = App::Instance();
        UI::Instance().InitAllUI();
        gif = UI::Instance().ShowForm<FlyGold::UIFlyGoldGif>();
        app.GetSystem<FlyGold::FlyGoldSystem>()->SetFlyInfo(FlyRewardType::Coin);
        for (FlyRewardType parked : {FlyRewardType::Boost, FlyRewardType::Speed})
            app.SendParameterCommand<FlyGold::AddWaitMainFlyGoldCommand>(parked, true);
        data = app.GetModel<FlyGold::FlyGoldData>();
        // The offline stamp writes the store every 2 s, which costs an allocation of its own (measured without these
        // views as well); this frame is the flying-reward views'.
        CoDelegator::StopRoutine("RefreshNowTime");
        // Long enough for every pooled tween slot, routine frame and text to have been used once.
        for (int i = 0; i < 60 * 20; ++i)
            Frame();
    }
    ~FlyRewardScene() {
        App::Reset();
        engine::WallClock::UseSystem();
    }

    // One frame; the icon is kept from leaving and the parked offers from expiring, so every frame is alike.
    void Frame() {
        engine::WallClock::Advance(FrameTime);
        scene.Tick(FrameTime);
        FlyGold::FlyReward& icon = *gif->flyReward.Get();
        const auto now = static_cast<float>(engine::Time::TimeSinceStart());
        if (now - icon.startTime > 20.0f) icon.startTime = now;
        const int64_t soon = engine::WallClock::Now() + engine::DateTime::SecondsToTicks(1.0);
        for (auto& [type, info] : data->WaitMainFlyInfoDict)
            if (info->EndTime < soon) info->EndTime += engine::DateTime::SecondsToTicks(10.0);
    }
    bool Steady() const {
        const auto* list = gif->GetNode().Find("WaitMainFly")->GetComponent<FlyGold::WaitMainFlyComponent>();
        return gif->IsIconFlying() && list->flyNodeList.size() == 2;
    }

private:
    testsupport::TempPrefs prefs;
    engine::Scene scene;
    FlyGold::UIFlyGoldGif* gif = nullptr;
    FlyGold::FlyGoldData* data = nullptr;
};

void BM_FlyRewardFrame(benchmark::State& state) {
    FlyRewardScene game;
    if (!game.Steady()) {
        state.SkipWithError("the icon or the parked offers are missing");
        return;
    }
    {
        AllocationScope scope(state);
        for (auto _ : state)
            game.Frame();
    }
    if (!game.Steady()) state.SkipWithError("the icon or the parked offers went away");
}
BENCHMARK(BM_FlyRewardFrame);

}  // namespace
}  // namespace ringmerge
