// The generic guide: its stored step and completion flag, the step table with its first-registration rule and its
// hosts, and the prize wheel's one-step tutorial built on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "game/core/EnumName.h"
#include "game/features/guide/GuideData.h"
#include "game/features/guide/GuideSystem.h"
#include "game/features/spin/SpinGuideSystem.h"
#include "game/features/spin/SpinSystem.h"
#include "game/storage/LocalSave.h"
#include "support/GameFixture.h"

namespace ringmerge::test {
namespace {

enum class ShopStep { Open = 0, Buy = 1, Done = 2 };

// The key given to the base is the prefix of both stored names, ShopGuide_GuideType and
// ShopGuide_Complete, so two guides must not share one. The second argument is the step used while
// nothing is stored.
class ShopGuideModule : public GuideData<ShopStep> {
public:
    ShopGuideModule() : GuideData("ShopGuide", ShopStep::Open) {}
};

// The tests compare only the address of a host, to see which one a step's record points to.
class Host : public IGuideInterface<ShopStep> {
public:
    bool CanShowGuide(ShopStep) override { return true; }
};

// Open is hosted from the start; Buy is added by the screen that hosts it; Done has no record.
class ShopGuideSystem : public GuideSystem<ShopStep> {
public:
    // The table is filled in this constructor's body, when the host member is set and the virtual
    // call reaches the override below. From the base's constructor the call could not reach it.
    ShopGuideSystem(ShopGuideModule& module, Host& host) : GuideSystem(module), host(host) { InitGuideDict(); }
    void InitGuideDict() override { SetGuideInfo(ShopStep::Open, FingerGuideMethod::GuidePress, &host); }
    // Only Open leads on, to Buy; any other step leaves the guide as it is. The completion flag is
    // not touched here.
    void CompleteGuide(ShopStep type) override {
        if (type == ShopStep::Open) guideModule.GuideType.SetValue(ShopStep::Buy);
    }

private:
    Host& host;
};

class GuideTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Launch();
    }
    // The module joins the running game, while the guide system belongs to the fixture, which
    // therefore has to renew both after a restart.
    void Launch() {
        Game().RegisterModel(std::make_unique<ShopGuideModule>());
        shopGuide = std::make_unique<ShopGuideSystem>(Model<ShopGuideModule>(), firstHost);
    }
    void RestartShop() {
        // The system keeps a reference to the module of the old game, so it goes before that game
        // does. Launch then registers a new module, which reads its state from the save.
        shopGuide.reset();
        Restart();
        Launch();
    }
    static SpinGuideModule& SpinGuide() { return Model<SpinGuideModule>(); }
    static SpinGuideSystem& SpinGuides() { return *System<SpinSystem>().guideSystem; }
    // The command is handed the guide system along with the step, so it acts on the wheel's guide
    // and on no other.
    static void CompleteSpinGuide(SpinGuideType type) {
        Game().SendParameterCommand<CompleteSpinGuideCommand>({type, SpinGuides()}, false);
    }

    // The hosts are declared before the system and so destroyed after it, which keeps the system's
    // reference valid to the end.
    Host firstHost;
    Host secondHost;
    std::unique_ptr<ShopGuideSystem> shopGuide;
};

TEST_F(GuideTest, AFreshGuideStartsAtItsDefaultAndReadsItsStateBackAfterARestart) {
    ShopGuideModule& guide = Model<ShopGuideModule>();
    EXPECT_EQ(guide.GuideType.Value(), ShopStep::Open);
    EXPECT_FALSE(guide.IsComplete.Value());
    // A step that was not changed has no key, so its default is used again at the next start.
    EXPECT_FALSE(LocalSave::HasKey("ShopGuide_GuideType")) << "loading writes nothing";

    guide.GuideType.SetValue(ShopStep::Done);
    guide.IsComplete.SetValue(true);
    // The step is saved by its name and not its number, so renaming an enumerator would make older
    // saves unreadable, while reordering would not.
    EXPECT_EQ(LocalSave::GetString("ShopGuide_GuideType"), "Done");
    EXPECT_TRUE(LocalSave::GetBool("ShopGuide_Complete"));

    RestartShop();
    EXPECT_EQ(Model<ShopGuideModule>().GuideType.Value(), ShopStep::Done);
    EXPECT_TRUE(Model<ShopGuideModule>().IsComplete.Value());
}

TEST_F(GuideTest, TheFirstRegistrationOfAStepWins) {
    // The constructor has already registered Open, so neither the new method nor the new host may
    // get through.
    shopGuide->SetGuideInfo(ShopStep::Open, FingerGuideMethod::GuideMove, &secondHost);
    shopGuide->SetGuideInfo(ShopStep::Buy, FingerGuideMethod::GuideMoveRepeating, nullptr);
    // A record without a host counts as registered too: this later call does not even fill in the
    // missing host.
    shopGuide->SetGuideInfo(ShopStep::Buy, FingerGuideMethod::GuidePress, &secondHost);

    const GuideInfo<ShopStep>* open = shopGuide->GetGuideInfo(ShopStep::Open);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->GuideMethod, FingerGuideMethod::GuidePress);
    EXPECT_EQ(open->GuideInterface, &firstHost);
    const GuideInfo<ShopStep>* buy = shopGuide->GetGuideInfo(ShopStep::Buy);
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->GuideType, ShopStep::Buy);
    EXPECT_EQ(buy->GuideMethod, FingerGuideMethod::GuideMoveRepeating);
    EXPECT_EQ(buy->GuideInterface, nullptr);
}

TEST_F(GuideTest, AHostCanBeSetOnlyOnAStepThatHasARecord) {
    engine::LogCapture capture;
    // Unlike a second registration, this call does replace the host of an existing record, and it
    // logs nothing.
    shopGuide->SetGuideInterface(ShopStep::Open, &secondHost);
    EXPECT_EQ(shopGuide->GetGuideInfo(ShopStep::Open)->GuideInterface, &secondHost);
    EXPECT_TRUE(capture.Entries().empty());

    shopGuide->SetGuideInterface(ShopStep::Done, &secondHost);
    // The failed call must not create a record on the way, or a step without a method would appear
    // in the table.
    EXPECT_EQ(shopGuide->GetGuideInfo(ShopStep::Done), nullptr);
    const std::vector<std::string> errors = capture.Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // Only the end of the message is compared; the part in brackets before it is left open.
    EXPECT_TRUE(errors[0].ends_with("]:guideDict GuideType:Done is not init")) << errors[0];
}

TEST_F(GuideTest, TheWheelTutorialPressesTheFreeSpinAndHasNoHostsYet) {
    EXPECT_EQ(SpinGuide().key, "SpinGuide");
    EXPECT_EQ(SpinGuide().GuideType.Value(), SpinGuideType::StartTurn);
    EXPECT_FALSE(SpinGuide().IsComplete.Value());
    struct Case {
        SpinGuideType type;
        FingerGuideMethod method;
    };
    for (const Case c : {Case{SpinGuideType::Init, FingerGuideMethod::None},
                         Case{SpinGuideType::StartTurn, FingerGuideMethod::GuidePress},
                         Case{SpinGuideType::End, FingerGuideMethod::None}}) {
        const GuideInfo<SpinGuideType>* info = SpinGuides().GetGuideInfo(c.type);
        ASSERT_NE(info, nullptr) << EnumName(c.type);
        EXPECT_EQ(info->GuideMethod, c.method) << EnumName(c.type);
        EXPECT_EQ(info->GuideInterface, nullptr) << EnumName(c.type);
    }
    // Together with the three lookups above, this shows that the table holds no further step.
    EXPECT_EQ(SpinGuides().guideDict.size(), 3u);
    // Compared by address: the system must work on the module registered in the game, since
    // changes made to a copy would be lost to everyone else.
    EXPECT_EQ(&SpinGuides().guideModule, &SpinGuide());
}

// Completing the wheel's tutorial finishes it for good; the other guide, under its own keys, is untouched.
TEST_F(GuideTest, TheFreeSpinCompletesTheWheelTutorialAndNoOtherGuide) {
    CompleteSpinGuide(SpinGuideType::Init);
    CompleteSpinGuide(SpinGuideType::End);
    EXPECT_EQ(SpinGuide().GuideType.Value(), SpinGuideType::StartTurn) << "only StartTurn completes";
    EXPECT_FALSE(SpinGuide().IsComplete.Value());

    std::vector<SpinGuideType> steps;
    // The returned handle is dropped, yet the handler stays registered, as the step recorded next
    // shows. The list it writes to lives to the end of the test.
    SpinGuide().GuideType.Register([&steps](SpinGuideType step) { steps.push_back(step); });
    CompleteSpinGuide(SpinGuideType::StartTurn);
    // StartTurn goes to End in a single change, so a listener sees no step in between.
    EXPECT_EQ(steps, std::vector<SpinGuideType>{SpinGuideType::End});
    // The end of this tutorial is told by the step alone; the completion flag stays false, so code
    // that asks whether it is over has to look at the step.
    EXPECT_FALSE(SpinGuide().IsComplete.Value());
    EXPECT_EQ(LocalSave::GetString("SpinGuide_GuideType"), "End");
    EXPECT_FALSE(LocalSave::GetBool("SpinGuide_Complete"));

    EXPECT_EQ(Model<ShopGuideModule>().GuideType.Value(), ShopStep::Open);
    EXPECT_FALSE(LocalSave::HasKey("ShopGuide_GuideType"));
    EXPECT_FALSE(LocalSave::HasKey("ShopGuide_Complete"));

    RestartShop();
    // The default is StartTurn, so End can only have come from the save.
    EXPECT_EQ(SpinGuide().GuideType.Value(), SpinGuideType::End);
    EXPECT_FALSE(SpinGuide().IsComplete.Value());
}

}  // namespace
}  // namespace ringmerge::test
