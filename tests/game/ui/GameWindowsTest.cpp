// The coin counter, the building hint, the tip, the new-level and the new-floor windows on their shipped templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowFixture.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/scene/Copyable.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/core/RegisterComponent.h"
#include "game/economy/GoldModule.h"
#include "game/world/IShowUnlockInfo.h"
#include "game/ui/UI.h"
#include "game/ui/UIMessage.h"
#include "game/ui/Win_CoinWindow.h"
#include "game/ui/Win_FlashTxtWindow.h"
#include "game/ui/Win_MainWindow.h"
#include "game/ui/Win_MsgTipWindow.h"
#include "game/ui/Win_NewFloorGetMoreWindow.h"
#include "game/ui/Win_NewFloorWindow.h"
#include "game/world/CompoundModule.h"

namespace ringmerge::test {
namespace {

// Stands in for the built house: counts the finished looks shown on it (a copy counts on its own).
class FinishedHouse : public engine::Component, public IShowUnlockInfo {
public:
    ENGINE_COPYABLE(FinishedHouse)
    FinishedHouse() = default;
    // Leaves shown out, so a copy starts at 0 even if the original has already counted.
    FinishedHouse(const FinishedHouse& other) : engine::Component(other) {}
    void ShowUnlockInfo() override { ++shown; }
    int shown = 0;
};

class GameWindowsTest : public WindowFixture {
protected:
    template <typename T>
    static bool Shown() {
        // GetShowForm gives null for a form that is closed, even if its window object still
        // exists.
        return UI::Instance().GetShowForm<T>() != nullptr;
    }
};

// While open, the coin window is the place that flying reward effects head for.
TEST_F(GameWindowsTest, TheCoinWindowIsTheEffectEndAndFollowsTheGold) {
    UI& ui = UI::Instance();
    EXPECT_EQ(ui.EffectInterface(), nullptr);
    Win_CoinWindow& coin = *ui.ShowForm<Win_CoinWindow>();
    EXPECT_EQ(ui.EffectInterface(), &coin);

    Model<PlayerInfo::GoldModule>().Gold.SetValue(12346.0);
    // 12346 / 1000 = 12.346, which is rounded to two decimals.
    EXPECT_EQ(coin.UIart->mTxtCoin->GetText(), "12.35K");

    // The icon's place is projected here independently, so the effect's target is compared with
    // where the icon is really drawn.
    const engine::Vector3 icon = ui.UICamera()->WorldToScreenPoint(coin.UIart->mImgCoin->GetNode().Position());
    const engine::Vector2 gold = coin.GoldEffectScreenPoint();
    EXPECT_FLOAT_EQ(gold.x, icon.x);
    EXPECT_FLOAT_EQ(gold.y, icon.y);
    // Top left of a portrait screen.
    EXPECT_LT(gold.x, 375.0f);
    // Screen points grow upwards, so a larger y is nearer the top.
    EXPECT_GT(gold.y, 667.0f);
    // For diamonds the window answers with the zero point.
    EXPECT_EQ(coin.DiamondEffectScreenPoint(), (engine::Vector2{0.0f, 0.0f}));

    ui.CloseForm<Win_CoinWindow>();
    Model<PlayerInfo::GoldModule>().Gold.SetValue(7.0);
    // A closed window no longer follows the gold, but its object and texts can still be read.
    EXPECT_EQ(coin.UIart->mTxtCoin->GetText(), "12.35K");
}

TEST_F(GameWindowsTest, TheBuildingHintShowsItsTextExactlyWhileTheGuideFlagIsSet) {
    Win_FlashTxtWindow& hint = *UI::Instance().ShowForm<Win_FlashTxtWindow>();
    engine::Node& text = *hint.UIart->mTxtParent;
    RunFrames(1, Frame);
    EXPECT_FALSE(text.ActiveSelf());
    // Set through a lookup by type and observed through hint, which shows that both are the same
    // window. The flag is only read once per frame, so each change needs a frame before the text
    // follows.
    UI::Instance().GetForm<Win_FlashTxtWindow>()->IsBuildGuide = true;
    RunFrames(1, Frame);
    EXPECT_TRUE(text.ActiveSelf());
    hint.IsBuildGuide = false;
    RunFrames(1, Frame);
    EXPECT_FALSE(text.ActiveSelf());
}

// The tip's life is stepped in tenths of a second, with each check placed clear of the two-second
// mark so that rounding in the summed times cannot decide it.
TEST_F(GameWindowsTest, TheTipShowsTwoSecondsThenPlaysItsCloseClipAndClosesAfterIt) {
    const MessageUIParmaeter message("Tip!");
    Win_MsgTipWindow& tip = *UI::Instance().ShowForm<Win_MsgTipWindow>(&message);
    engine::Animator& anim = *tip.UIart->m_anim;
    EXPECT_EQ(tip.UIart->txtTitle->GetText(), "Tip!");
    // 19 frames make 1.9 seconds, just short of the limit; the next two bring it to 2.1.
    RunFrames(19, 0.1f);
    EXPECT_FALSE(anim.GetBool("Close"));
    RunFrames(2, 0.1f);
    EXPECT_TRUE(anim.GetBool("Close"));
    // The form still counts as shown while its close clip plays. Four more frames, up to 2.5
    // seconds, see it closed.
    EXPECT_TRUE(Shown<Win_MsgTipWindow>());
    RunFrames(4, 0.1f);
    EXPECT_FALSE(Shown<Win_MsgTipWindow>());
    EXPECT_FALSE(tip.GetNode().ActiveSelf());

    // Shown again, the trigger starts reset and the title is empty without a message.
    engine::LogCapture log;
    // The closed window is used again, so the references taken at the first showing stay valid. A
    // missing message is logged but does not keep the window from opening.
    UI::Instance().ShowForm<Win_MsgTipWindow>();
    EXPECT_FALSE(anim.GetBool("Close"));
    EXPECT_EQ(tip.UIart->txtTitle->GetText(), "");
    EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{"[Win_MsgTipWindow]:没有消息内容"});
}

TEST_F(GameWindowsTest, ANewHighestLevelOpensTheNewLevelWindowAndItsOkPlaysAnInterstitialPastLevelThree) {
    struct Case {
        int level;
        size_t interstitials;
    };
    // Level 5 lies past the limit, while 3 is the limit itself and must not play an interstitial.
    const Case cases[] = {{5, 1}, {3, 0}};
    // Nothing below shows the new-level window directly. It comes up in reaction to the changed
    // level while the main window is open.
    UI::Instance().ShowForm<Win_MainWindow>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Model<CompoundModule>().MaxCompoundID.SetValue(c.level);
        auto* window = UI::Instance().GetShowForm<Win_NewFloorGetMoreWindow>();
        ASSERT_NE(window, nullptr);
        // Kept separately because the window lets go of its reference on closing. The pooled model
        // is only deactivated, so this pointer can still be used afterwards.
        ItemComponent* model = window->itemComponent.Get();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->ConfigInfo()->GetKey(), c.level);
        EXPECT_EQ(model->GetNode().Parent(), window->UIart->mModelShowView->mModelRotateContainer.Get());
        // A model from the pool may have stood elsewhere before, so its position has to be zero
        // within the container.
        EXPECT_EQ(model->GetNode().LocalPosition(), engine::Vector3{});

        // The number covers all interstitials so far, hence the difference.
        const size_t before = Interstitials();
        Press(*window, "btnOK");
        EXPECT_EQ(Interstitials() - before, c.interstitials);
        // Closing takes some frames, so the window is not expected to be gone right after the
        // press.
        RunFrames(20, Frame);
        EXPECT_FALSE(window->GetNode().ActiveSelf());
        // The model went back to its pool.
        EXPECT_EQ(window->itemComponent.Get(), nullptr);
        EXPECT_FALSE(model->GetNode().ActiveSelf());
    }
}

TEST_F(GameWindowsTest, TheNewLevelWindowGrantsAUnitOfTheHighestLevelForAWatchedAdvert) {
    CompoundModule& board = Model<CompoundModule>();
    board.MaxCompoundID.SetValue(4);
    const UnlockInfo three(3);
    Win_NewFloorGetMoreWindow& window = *UI::Instance().ShowForm<Win_NewFloorGetMoreWindow>(&three);
    ItemComponent* first = window.itemComponent.Get();
    ASSERT_NE(first, nullptr);
    // Shown again for another level while open: the first model goes back before the next is taken.
    const UnlockInfo four(4);
    // Showing an open form again reuses the same window, so the reference taken above now sees the
    // level-4 model.
    UI::Instance().ShowForm<Win_NewFloorGetMoreWindow>(&four);
    EXPECT_FALSE(first->GetNode().ActiveSelf());
    ASSERT_NE(window.itemComponent.Get(), nullptr);
    EXPECT_EQ(window.itemComponent->ConfigInfo()->GetKey(), 4);

    // The advert is ready at once but takes half a second to play.
    adverts.Configure(engine::AdvertMode::AlwaysReady, 0.5f);
    Press(window, "btnGet");
    // The press alone grants nothing; the unit is added only once the advert has run, and the
    // window then closes by itself.
    EXPECT_EQ(board.Item(4).Value(), 0);
    RunFrames(30, Frame);
    EXPECT_EQ(board.Item(4).Value(), 1);
    EXPECT_FALSE(window.GetNode().ActiveSelf());
}

TEST_F(GameWindowsTest, TheNewFloorWindowShowsAFinishedCopyOfTheHouseUntilItCloses) {
    RegisterComponent<FinishedHouse>();
    engine::Node& house = scene.CreateNode("House");
    FinishedHouse& original = house.AddComponent<FinishedHouse>();
    // Only points at the house, so the node has to stay alive while the window makes its copy.
    const UnlockHouseInfo info(&house);
    Win_NewFloorWindow& window = *UI::Instance().ShowForm<Win_NewFloorWindow>(&info);
    engine::Node* copy = window.houseTransform.Get();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, &house);
    EXPECT_EQ(copy->Parent(), window.UIart->mModelShowView->mModelRotateContainer.Get());
    // The finished look is applied once and to the copy alone; the house on the board keeps its
    // state.
    EXPECT_EQ(copy->GetComponent<FinishedHouse>()->shown, 1);
    EXPECT_EQ(original.shown, 0);

    const size_t before = Interstitials();
    Press(window, "btnOK");
    // No level is involved here, and the press plays one interstitial.
    EXPECT_EQ(Interstitials() - before, 1u);
    RunFrames(20, Frame);
    EXPECT_FALSE(window.GetNode().ActiveSelf());
    // The copy is gone with the window. The original was never moved, gained no children and still
    // exists.
    EXPECT_EQ(window.houseTransform.Get(), nullptr);
    EXPECT_EQ(house.ChildCount(), 0u);
    EXPECT_FALSE(house.IsDestroyed());
}

}  // namespace
}  // namespace ringmerge::test
