// The wheel window on its authored template: the tutorial's free spin and its finger, the advert spins and their
// counter, the turn onto the drawn segment, and a reward paid exactly once however the window is closed.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/services/AdvertService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/wiring/GameTypes.h"
#include "game/config/ConfigManager.h"
#include "game/config/General.h"
#include "game/config/LanguageConfig.h"
#include "game/config/SpinConfig.h"
#include "game/config/SpriteConfig.h"
#include "game/economy/BigNumber.h"
#include "game/economy/GoldModule.h"
#include "game/economy/ProduceSecModule.h"
#include "game/features/spin/SpinModule.h"
#include "game/features/spin/SpinSystem.h"
#include "game/pool/NodePoolManager.h"
#include "game/ui/UI.h"
#include "game/ui/UIComponents.h"
#include "game/ui/UIEffect.h"
#include "game/ui/UIMessage.h"
#include "game/ui/spin/UISpin.h"
#include "support/GameFixture.h"

namespace ringmerge::test {
namespace {

// Each test starts with the forms initialised and the window not yet shown, then drives time by
// hand with RunFrames. Spins begin in one of two ways: through a button or TapSpin, where an
// advert may play first, or by sending SpinResult, which starts the turn at once on a chosen row.
// Whatever is paid comes back as a PrizeStruct event and collects in payments.
class UISpinTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Resources::SetRoot({});
        RegisterGameTypes();
        RegisterUIComponents();
        BufferPool::NodePoolManager::Instance().AddNodePool(BufferPool::PoolType::Finger,
                                                            ConfigManager::Instance().general()->Finger.Get(), 2);
        UI::Instance().InitAllUI();
        // An advert takes 0.5 s here, so a press followed by six frames of 0.1 s reaches the start
        // of the turn.
        adverts.Configure(engine::AdvertMode::AlwaysReady, 0.5f);
        Game().RegisterEvent<PrizeStruct>([this](const PrizeStruct& change) { payments.push_back(change); });
    }
    void TearDown() override {
        // The advert service and the configuration are shared between tests, so both are put back
        // before the base fixture is torn down; savedSpins is null unless a test replaced the
        // table.
        adverts.Configure(engine::AdvertMode::AlwaysReady);
        if (savedSpins) ConfigManager::Instance().dict["SpinConfig"] = std::move(savedSpins);
        GameFixture::TearDown();
    }

    // Seven rows in place of the authored eight; the wheel's eighth segment is taken off.
    void UseSevenSegments(UISpin& window) {
        auto& dict = ConfigManager::Instance().dict;
        auto table = std::make_unique<SpinConfig>();
        for (int id = 1; id <= 7; ++id) {
            SpinInfo row;
            row.ID = id;
            row.RewardEnum = PrizeType::Diamond;
            // The value equals the ID, so a payment's amount tells which row was drawn.
            row.RewardValue = id;
            table->tableList.push_back(row);
        }
        table->InitDict();
        savedSpins = std::move(dict["SpinConfig"]);
        dict["SpinConfig"] = std::move(table);
        spare = &scene.CreateNode("spare");
        // Children count from zero, so 7 is the eighth segment. Moving it to another parent leaves
        // seven children to match the seven rows.
        window.actionTarget->GetChild(7)->SetParent(spare);
    }

    static UISpin& Show() { return *UI::Instance().ShowForm<UISpin>(); }
    static bool IsShown() { return UI::Instance().GetShowForm<UISpin>() != nullptr; }
    static engine::Node& Node(UISpin& window, const char* path) { return *window.GetNode().Find(path); }
    static bool Active(UISpin& window, const char* path) { return Node(window, path).ActiveSelf(); }
    static engine::Button& Button(UISpin& window, const char* path) {
        return *Node(window, path).GetComponent<engine::Button>();
    }
    // Call this before Show: a window opened afterwards offers the advert button instead of the
    // free spin.
    static void EndTutorial() { Model<SpinGuideModule>().GuideType.SetValue(SpinGuideType::End); }
    static std::string CounterText(int left) {
        const std::vector<std::string> args{std::to_string(left), "10"};
        return ConfigManager::Instance().GetConfig<LanguageConfig>()->GetStringContent("SpinADCount", args);
    }
    static double Diamonds() { return Model<PlayerInfo::GoldModule>().Diamond.Value(); }
    // The wheel's angle in (-180, 180] against `degrees`.
    static float AngleFrom(const UISpin& window, float degrees) {
        // The remainder is the shortest signed way round: a wheel at 359 against 1 gives 358,
        // which becomes -2.
        return std::remainder(window.actionTarget->LocalEulerAngles().z - degrees, 360.0f);
    }

    engine::AdvertService& adverts = engine::AdvertService::Shared();
    std::vector<PrizeStruct> payments;
    engine::Node* spare = nullptr;

private:
    std::unique_ptr<ConfigTable> savedSpins;
};

// The free spin's row is fixed at 2, while the stopping point inside that segment may vary, so the
// row is checked exactly and the angle within a range.
TEST_F(UISpinTest, TheFirstOpeningOffersTheFreeSpinWithTheFingerOnItAndItLandsOnTwo) {
    UISpin& window = Show();
    EXPECT_TRUE(Active(window, "btnFree"));
    EXPECT_FALSE(Active(window, "btnHire"));
    EXPECT_FALSE(Active(window, "lb_adCount"));
    ASSERT_NE(window.guideView, nullptr);
    engine::Node& finger = *window.guideView->finger;
    EXPECT_FALSE(finger.ActiveSelf());

    RunFrames(4, 0.1f);  // the finger waits for the opening
    ASSERT_TRUE(finger.ActiveSelf());
    const engine::Vector3 button = Node(window, "btnFree").LocalPosition();
    EXPECT_NEAR(finger.LocalPosition().x, button.x, 0.01f);
    EXPECT_NEAR(finger.LocalPosition().y, button.y, 0.01f);

    Button(window, "btnFree").Press();
    EXPECT_FALSE(finger.ActiveSelf()) << "the hint goes with the step";
    EXPECT_FALSE(Active(window, "btnFree"));
    EXPECT_TRUE(Active(window, "btnHire"));
    EXPECT_TRUE(Active(window, "lb_adCount"));
    EXPECT_EQ(window.lb_adCount->GetText(), CounterText(10));
    EXPECT_EQ(window.rollID, 2);
    EXPECT_TRUE(window.IsTurning());
    // The advert button is locked while the wheel turns and comes back once the reward is paid.
    EXPECT_FALSE(Button(window, "btnHire").Interactable());

    // The turn lasts 3 s: at 2.9 s nothing is paid yet, and at 3.1 s the payment has been made.
    // The margin of one frame on each side absorbs rounding in the summed frame times.
    RunFrames(29, 0.1f);
    EXPECT_TRUE(payments.empty());
    RunFrames(2, 0.1f);
    EXPECT_EQ(payments, (std::vector<PrizeStruct>{{20.0, PrizeType::Diamond}}));
    EXPECT_EQ(Diamonds(), 20.0);
    EXPECT_FALSE(window.IsTurning());
    EXPECT_TRUE(Button(window, "btnHire").Interactable());
    EXPECT_EQ(Model<SpinModule>().AdPlayCountData.Value(), 10);
    // Segment 2 sits at -45 degrees on the wheel, so turning the wheel by 45 brings it to the
    // pointer. The 15 allowed is a third of the 45-degree step, well short of the segment's edge
    // at 22.5.
    EXPECT_LE(std::abs(AngleFrom(window, 45.0f)), 15.0f) << "segment 2 under the pointer";
}

// An Earnings row's value multiplies the income per second, and the product is rounded down before
// it is formatted; other rows show their value as it stands.
TEST_F(UISpinTest, SegmentsShowTheirRewardAtTheCurrentIncome) {
    EndTutorial();
    UISpin& window = Show();
    const double perSecond = Model<ProduceSecModule>().ProduceSpeedSec();
    const SpinConfig& table = *ConfigManager::Instance().GetConfig<SpinConfig>();
    const SpriteConfig& sprites = *ConfigManager::Instance().GetConfig<SpriteConfig>();
    ASSERT_EQ(window.actionTarget->ChildCount(), table.tableList.size());
    for (size_t i = 0; i < table.tableList.size(); ++i) {
        SCOPED_TRACE(i);
        const SpinInfo& row = table.tableList[i];
        engine::Node& segment = *window.actionTarget->GetChild(i);
        // Row i is laid out at -45 * i degrees. The remainder accepts the same angle however it is
        // expressed: row 1 at 315 gives 315 + 45 = 360, which becomes 0.
        EXPECT_NEAR(std::remainder(segment.LocalEulerAngles().z + 45.0f * static_cast<float>(i), 360.0f), 0.0f, 1e-3f);
        const bool gold = row.RewardEnum == PrizeType::Earnings;
        const std::string shown =
            gold ? BigNumber(std::floor(perSecond * row.RewardValue)).ToString() : std::to_string(row.RewardValue);
        EXPECT_EQ(segment.Find("lb_value")->GetComponent<engine::Text>()->GetText(), shown);
        const auto& sprite = segment.Find("Image")->GetComponent<engine::Image>()->GetSprite();
        ASSERT_TRUE(sprite.has_value());
        const SpriteInfo* picture = sprites.GetConfigInfoByKey(gold ? "Gold" : "Diamond");
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(sprite->name, picture->ImageSprite.name);
    }
}

// Each way of closing the window while the wheel turns ends with one payment of the drawn segment.
TEST_F(UISpinTest, ClosingDuringASpinPaysExactlyOnce) {
    struct Case {
        const char* name;
        void (*close)(UISpin&);
        // Whether the window is still shown afterwards: the close button pressed during a turn
        // finishes the turn but leaves the window open.
        bool staysOpen;
    };
    const Case cases[] = {
        {"the close button", [](UISpin& w) { w.OnClick("btnClose"); }, true},
        {"closed by the manager", [](UISpin&) { UI::Instance().CloseForm<UISpin>(); }, false},
        {"closed at once with everything", [](UISpin&) { UI::Instance().CloseAllForm(); }, false},
    };
    EndTutorial();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        payments.clear();
        UISpin& window = Show();
        Game().SendEvent(SpinResult{2});
        RunFrames(5, 0.1f);
        ASSERT_TRUE(window.IsTurning());
        c.close(window);
        RunFrames(4, 0.1f);  // the closing animation, if any, has ended
        EXPECT_FALSE(window.IsTurning());
        EXPECT_EQ(payments, (std::vector<PrizeStruct>{{20.0, PrizeType::Diamond}}));
        // Four more seconds run past the time the turn would have ended by itself, so a routine
        // left running would show up as a second payment.
        RunFrames(40, 0.1f);
        EXPECT_EQ(payments.size(), 1u);
        EXPECT_EQ(IsShown(), c.staysOpen);
        UI::Instance().CloseAllForm();
    }
}

// Two advert results in quick succession (two adverts watched): the first turn is finished and paid before the next.
TEST_F(UISpinTest, AResultDuringATurnFinishesThatTurnFirst) {
    EndTutorial();
    UISpin& window = Show();
    Game().SendEvent(SpinResult{2});
    RunFrames(3, 0.1f);
    Game().SendEvent(SpinResult{4});
    // No frame has run since the second result, so the first reward must be paid inside SendEvent
    // itself, before the second row takes over.
    EXPECT_EQ(payments, (std::vector<PrizeStruct>{{20.0, PrizeType::Diamond}}));
    EXPECT_EQ(window.rollID, 4);
    RunFrames(31, 0.1f);
    EXPECT_EQ(payments, (std::vector<PrizeStruct>{{20.0, PrizeType::Diamond}, {5.0, PrizeType::Diamond}}));
}

TEST_F(UISpinTest, TheLastAdvertSpinLeavesTheAdvertButtonShownButDead) {
    EndTutorial();
    Model<SpinModule>().AdPlayCountData.SetValue(1);
    UISpin& window = Show();
    EXPECT_EQ(window.lb_adCount->GetText(), CounterText(1));
    EXPECT_TRUE(Button(window, "btnHire").Press());
    Button(window, "btnHire").Press();  // pressed again while the advert plays: a second advert, no spin left for it
    RunFrames(6, 0.1f);
    EXPECT_TRUE(window.IsTurning());
    EXPECT_EQ(window.lb_adCount->GetText(), CounterText(0));
    RunFrames(31, 0.1f);
    // Two presses yet one payment: the second finds no spin left, so it neither pays nor takes the
    // count below 0.
    EXPECT_EQ(payments.size(), 1u);
    EXPECT_TRUE(Active(window, "btnHire"));
    EXPECT_FALSE(Button(window, "btnHire").Interactable());
    EXPECT_FALSE(Button(window, "btnHire").Press());
    EXPECT_EQ(Model<SpinModule>().AdPlayCountData.Value(), 0);
}

TEST_F(UISpinTest, TappingTakesTheFreeSpinFirstAndAdvertSpinsAfter) {
    UISpin& window = Show();
    // TapSpin's result says whether the tap was accepted, not whether the wheel moves: it is true
    // for the free spin and for an advert that has still to play, and false while the wheel turns.
    EXPECT_TRUE(window.TapSpin());
    EXPECT_EQ(window.rollID, 2);
    EXPECT_FALSE(window.TapSpin()) << "the wheel turns";
    RunFrames(31, 0.1f);
    EXPECT_TRUE(window.TapSpin());
    EXPECT_FALSE(window.IsTurning()) << "the advert plays first";
    RunFrames(6, 0.1f);
    EXPECT_TRUE(window.IsTurning());
    // One spin is taken for the advert turn and none for the free one: 10 - 1 = 9.
    EXPECT_EQ(Model<SpinModule>().AdPlayCountData.Value(), 9);
    RunFrames(31, 0.1f);
    EXPECT_EQ(payments.size(), 2u);
}

TEST_F(UISpinTest, NoAdvertReadyStartsNoSpin) {
    EndTutorial();
    adverts.Configure(engine::AdvertMode::NeverReady);
    UISpin& window = Show();
    window.OnClick("btnHire");
    // A full second passes, so that a result arriving late would be caught too.
    RunFrames(10, 0.1f);
    EXPECT_FALSE(window.IsTurning());
    EXPECT_EQ(Model<SpinModule>().AdPlayCountData.Value(), 10);
    EXPECT_NE(UI::Instance().GetShowForm<UIMessage>(), nullptr) << "the player is told";
}

// 360 div 7 = 51: the layout and the aim share the step, so the pointer ends within a third of a step of the centre
// of the drawn segment, well inside it.
TEST_F(UISpinTest, SevenRowsGiveFiftyOneDegreeStepsForLayoutAndAim) {
    EndTutorial();
    // GetForm gives the window without showing it, because the segments are laid out when it is
    // shown: the table, the segment count and initAngle must be in place before Show.
    UISpin& window = *UI::Instance().GetForm<UISpin>();
    window.initAngle = 10.0f;
    UseSevenSegments(window);
    Show();
    ASSERT_EQ(window.actionTarget->ChildCount(), 7u);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_NEAR(std::remainder(
                        window.actionTarget->GetChild(i)->LocalEulerAngles().z + 51.0f * static_cast<float>(i), 360.0f),
                    0.0f, 1e-3f)
            << i;
    engine::Random::InitState(7);
    for (int r = 1; r <= 7; ++r) {
        SCOPED_TRACE(r);
        Game().SendEvent(SpinResult{r});
        // The centre of row r, corrected for the wheel's starting offset: for r = 3, 51 * 2 - 10 =
        // 92, so endAngle must fall between 75 and 109.
        const float centre = 51.0f * static_cast<float>(r - 1) - window.initAngle;
        EXPECT_LE(std::abs(window.endAngle - centre), 17.0f);
        RunFrames(31, 0.1f);
        ASSERT_FALSE(window.IsTurning());
        EXPECT_LE(std::abs(AngleFrom(window, centre)), 17.0f + 1e-3f);
        EXPECT_EQ(payments.back(), (PrizeStruct{static_cast<double>(r), PrizeType::Diamond}));
    }
}

// The segment's currency flies from its picture to its counter: ten pieces, back in their pool once landed.
TEST_F(UISpinTest, APaidSegmentFliesItsCurrencyToItsCounter) {
    struct Counters : IEffectInterface {
        engine::Vector2 GoldEffectScreenPoint() const override { return {700.0f, 1300.0f}; }
        engine::Vector2 DiamondEffectScreenPoint() const override { return {50.0f, 1300.0f}; }
    } counters;
    UI::Instance().SetEffectInterface(&counters);
    UIEffect& effects = *UI::Instance().ShowForm<UIEffect>();
    EndTutorial();
    Show();
    struct Case {
        int roleID;
        FlyEffect* effect;
        PrizeType prize;
    };
    for (const Case c : {Case{1, effects.goldEffect.get(), PrizeType::Gold},
                         Case{2, effects.diamondEffect.get(), PrizeType::Diamond}}) {
        SCOPED_TRACE(c.roleID);
        ASSERT_NE(c.effect, nullptr);
        const auto& resting = c.effect->flyPool->PoolList;
        const size_t ready = resting.size();
        Game().SendEvent(SpinResult{c.roleID});
        RunFrames(31, 0.1f);
        ASSERT_EQ(payments.size(), 1u);
        EXPECT_EQ(payments[0].prize, c.prize);
        // The turn ended a moment ago, so all the pieces are still out: those resting plus
        // flyCount give the starting size. A second later they must all be back.
        EXPECT_EQ(resting.size() + FlyEffect::flyCount, ready);
        RunFrames(10, 0.1f);
        EXPECT_EQ(resting.size(), ready);
        payments.clear();
    }
    // counters is a local, so the pointer to it is withdrawn before it goes out of scope.
    UI::Instance().SetEffectInterface(nullptr);
}

// The wheel window hosts the tutorial's finger only while it is shown.
TEST_F(UISpinTest, ClosingTheWindowHidesTheFingerAndReopeningShowsIt) {
    UISpin& window = Show();
    RunFrames(4, 0.1f);
    engine::Node& finger = *window.guideView->finger;
    ASSERT_TRUE(finger.ActiveSelf());
    UI::Instance().CloseForm<UISpin>();
    RunFrames(5, 0.1f);
    // The window is hidden rather than destroyed, which is why the references to it and its finger
    // still hold after closing.
    EXPECT_FALSE(window.GetNode().ActiveSelf());
    EXPECT_FALSE(finger.ActiveSelf());

    Show();
    EXPECT_FALSE(finger.ActiveSelf());
    RunFrames(4, 0.1f);
    EXPECT_TRUE(finger.ActiveSelf());
}

}  // namespace
}  // namespace ringmerge::test
