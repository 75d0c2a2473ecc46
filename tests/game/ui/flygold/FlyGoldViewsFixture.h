// A started game with the flying-reward windows from their shipped templates, the icon host shown, adverts that
// complete in the next frame, and frames that move the wall clock with the game clock.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/services/AdvertService.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/wiring/GameTypes.h"
#include "game/config/ConfigManager.h"
#include "game/config/WindowConfigs.h"
#include "game/economy/GoldModule.h"
#include "game/economy/ProduceSecModule.h"
#include "game/features/flygold/FlyGoldCommands.h"
#include "game/features/flygold/FlyGoldData.h"
#include "game/features/flygold/FlyGoldSystem.h"
#include "game/ui/UI.h"
#include "game/ui/UIComponents.h"
#include "game/ui/flygold/FlyReward.h"
#include "game/ui/flygold/UIFlyGoldGif.h"
#include "game/ui/flygold/UIFlyReward.h"
#include "game/ui/flygold/WaitMainFlyComponent.h"
#include "support/GameFixture.h"

namespace ringmerge::test {

class FlyGoldViewsFixture : public GameFixture {
protected:
    // Frames of this length add up exactly, so the 60 s, 30 s and 15 s limits fall on known frames.
    static constexpr float Frame = 0.25f;

    void SetUp() override {
        GameFixture::SetUp();
        engine::Resources::SetRoot({});
        engine::Random::InitState(11);
        RegisterGameTypes();
        RegisterUIComponents();
        auto& dict = ConfigManager::Instance().dict;
        savedUIConfig = std::move(dict["UIConfig"]);
        auto table = std::make_unique<UIConfig>();
        table->UIWinList = {"UI/UIEffect", "UI/UIFlyGoldGif", "UI/UIFlyReward"};
        dict["UIConfig"] = std::move(table);
        UI::Instance().InitAllUI();
        Game();
        adverts.Configure(engine::AdvertMode::AlwaysReady);
        gif = UI::Instance().ShowForm<FlyGold::UIFlyGoldGif>();
        ASSERT_NE(gif, nullptr);
    }
    void TearDown() override {
        adverts.Configure(engine::AdvertMode::AlwaysReady);
        auto& dict = ConfigManager::Instance().dict;
        dict.erase("UIConfig");
        if (savedUIConfig) dict["UIConfig"] = std::move(savedUIConfig);
        GameFixture::TearDown();
    }

    // Frames of `dt` seconds for `seconds`, the wall clock advancing with them.
    void Run(float seconds, float dt = Frame) {
        for (float t = 0.0f; t < seconds; t += dt) {
            engine::WallClock::Advance(dt);
            scene.Tick(dt);
        }
    }
    static FlyGold::FlyGoldData& Data() { return Model<FlyGold::FlyGoldData>(); }
    static FlyRewardType Current() { return Data().CurrentType.Value(); }
    static void Offer(FlyRewardType type) { System<FlyGold::FlyGoldSystem>().SetFlyInfo(type); }
    static double Income() { return Model<ProduceSecModule>().ProduceSpeedSec(); }
    static double Gold() { return Model<PlayerInfo::GoldModule>().Gold.Value(); }
    static void Park(FlyRewardType type) {
        Game().SendParameterCommand<FlyGold::AddWaitMainFlyGoldCommand>(type, true);
    }

    FlyGold::FlyReward& Icon() const { return *gif->flyReward.Get(); }
    static FlyGold::UIFlyReward* ShownOffer() { return UI::Instance().GetShowForm<FlyGold::UIFlyReward>(); }
    FlyGold::WaitMainFlyComponent& List() const {
        return *gif->GetNode().Find("WaitMainFly")->GetComponent<FlyGold::WaitMainFlyComponent>();
    }
    FlyGold::WaitMainFlyComponent_Child& Entry(size_t index) const { return *List().flyNodeList.at(index).Get(); }
    // Presses a button of a window by its path; false when the press did nothing.
    static bool Press(const BaseUI& window, const char* path) {
        const engine::Node* node = window.GetNode().Find(path);
        return node && node->GetComponent<engine::Button>()->Press();
    }
    static std::string TextAt(const engine::Node& root, const char* path) {
        return root.Find(path)->GetComponent<engine::Text>()->GetText();
    }

    engine::AdvertService& adverts = engine::AdvertService::Shared();
    FlyGold::UIFlyGoldGif* gif = nullptr;

private:
    std::unique_ptr<ConfigTable> savedUIConfig;
};

}  // namespace ringmerge::test
