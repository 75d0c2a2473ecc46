// The game controller's start-up chain from a start scene to the battle, and its refusal of states without an action.
#include "game/core/GameManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Node.h"
#include "game/wiring/GameTypes.h"
#include "game/core/TypeName.h"
#include "game/ui/UI.h"
#include "game/ui/UILoading.h"
#include "game/world/LoadComponent.h"
#include "support/GameFixture.h"

namespace ringmerge::test {
namespace {

class GameManagerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Resources::SetRoot({});
        RegisterGameTypes();
    }
    // Returns the names in the order of showUIList, so comparisons check the order of the windows
    // as well as which ones are shown.
    static std::vector<std::string> ShownWindows() {
        std::vector<std::string> names;
        // The list holds BaseUI pointers, so the name has to come from the run-time type of each
        // window.
        for (const BaseUI* window : UI::Instance().showUIList)
            names.emplace_back(DynamicTypeName(*window));
        return names;
    }
};

TEST_F(GameManagerTest, AStateWithoutAnActionIsTakenAndLoggedAsAnError) {
    GameManager& manager = GameManager::Instance();
    // Capturing starts once the manager exists, so the single expected entry can only come from
    // the switch.
    engine::LogCapture capture;
    manager.SwitchState(GameState::Pause);
    EXPECT_EQ(manager.State(), GameState::Pause);
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(capture.Entries()[0].message, "[GameManager]:位置状态:Pause 没有被使用");
}

TEST_F(GameManagerTest, AControllerMadeOnDemandDoesNotBootTheGame) {
    GameManager& manager = GameManager::Instance();
    // Ten frames of 0.05 s make 0.5 s, well beyond the tenth of a second that a manager placed in
    // the scene needs to reach the battle.
    RunFrames(10, 0.05f);
    EXPECT_EQ(manager.State(), GameState::None);
    // Existing only looks, whereas Instance would create the UI and defeat the check.
    EXPECT_EQ(UI::Existing(), nullptr);
}

TEST_F(GameManagerTest, TheStartSceneReachesTheBattleOneFramePlusATenthAfterStart) {
    engine::Instantiate("Scenes/Main");
    const LoadComponent& load = *scene.FindComponent<LoadComponent>();
    // Adding the component to a node directly, not through Instance, is what makes this manager
    // boot the game.
    GameManager& manager = scene.CreateNode("GameManager").AddComponent<GameManager>();
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(manager.State(), GameState::Loading);
    EXPECT_EQ(ShownWindows(), std::vector<std::string>{"UILoading"});
    // Five frames of 1/60 s are about 0.083 s after the first tick, still short of the 0.1 s wait.
    RunFrames(5, 1.0f / 60.0f);
    EXPECT_EQ(manager.State(), GameState::Loading);
    EXPECT_EQ(load.World(), nullptr);
    // Seven frames are about 0.117 s, so the wait has run out and the world is loaded.
    RunFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(manager.State(), GameState::Battle);
    EXPECT_NE(load.World(), nullptr);
    // The loading window has left the list by now, and the battle windows stand in the order they
    // are expected to open.
    EXPECT_EQ(ShownWindows(), (std::vector<std::string>{"UIEffect", "Win_CoinWindow", "FlyGold.UIFlyGoldGif",
                                                        "Win_MainWindow", "Win_FlashTxtWindow"}));
}

}  // namespace
}  // namespace ringmerge::test
