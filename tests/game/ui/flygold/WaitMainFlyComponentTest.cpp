// The side list of parked offers on the shipped host window: entries stacked in order of arrival, sliding in from
// the middle of the canvas, counting down, sliding out before expiry, and moving up when an entry above leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/log/LogCapture.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/world/PoolTables.h"
#include "game/config/SpriteConfig.h"
#include "game/core/EnumName.h"
#include "game/world/CompoundModule.h"
#include "tests/game/ui/flygold/FlyGoldViewsFixture.h"

namespace ringmerge::test {
namespace {

using FlyGold::WaitMainFlyComponent_Child;

// The helpers read an entry as the player sees it: where it stands, whether it can be tapped, its
// texts and its picture.
class WaitMainFlyComponentTest : public FlyGoldViewsFixture {
protected:
    // Relative to the anchor, so an entry resting in the first slot reads (0, 0) wherever the
    // canvas lies.
    static engine::Vector2 Anchored(const WaitMainFlyComponent_Child& entry) {
        return entry.rectNode->AnchoredPosition();
    }
    static bool Tappable(const WaitMainFlyComponent_Child& entry) { return entry.EntryButton()->Interactable(); }
    static std::string Label(const WaitMainFlyComponent_Child& entry, const char* field) {
        return TextAt(entry.GetNode(), field);
    }
    // The sprite the picture table names `imageName`.
    static std::string Sprite(const char* imageName) {
        return ConfigManager::Instance().GetConfig<SpriteConfig>()->GetConfigInfoByKey(imageName)->ImageSprite.name;
    }
    static std::string Picture(const WaitMainFlyComponent_Child& entry) { return entry.icon->GetSprite()->name; }
};

// Tolerates rounding, since a sliding position is interpolated.
void ExpectAt(engine::Vector2 actual, engine::Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(WaitMainFlyComponentTest, AnEntrySlidesInFromTheMiddleOfTheCanvasAndCountsDown) {
    Park(FlyRewardType::Coin);
    // Parking a kind that is already listed must not add a second entry.
    Park(FlyRewardType::Coin);
    ASSERT_EQ(List().flyNodeList.size(), 1u) << "one entry per kind";
    WaitMainFlyComponent_Child& entry = Entry(0);
    const engine::Node& canvas = List().GetNode().GetComponentInParent<engine::Canvas>()->GetNode();
    const engine::Vector3 start = entry.GetNode().Position();
    EXPECT_NEAR(start.x, canvas.Position().x, 1e-3f);
    EXPECT_NEAR(start.y, canvas.Position().y, 1e-3f);
    // The same starting point in the entry's own coordinates; the slide is measured from here to
    // the slot.
    EXPECT_EQ(Anchored(entry), entry.initAnchoredPosition);
    EXPECT_EQ(Label(entry, "lb_name"), "Coin");
    EXPECT_EQ(Picture(entry), Sprite("FlyMainCoin"));

    // Out-sine over 0.7 s; not tappable on the way.
    Run(0.375f, 0.0625f);
    // At 0.375 s of 0.7 s the sine is about 0.746, so roughly a quarter of the distance is left.
    const float e = std::sin(0.375f / 0.7f * 3.14159265f / 2.0f);
    ExpectAt(Anchored(entry), entry.initAnchoredPosition * (1.0f - e));
    EXPECT_FALSE(Tappable(entry));
    // 14.625 s of the 15 s remain and the fraction is dropped.
    EXPECT_EQ(Label(entry, "lb_leftTime"), "14s");
    // Brings the total to 0.75 s, just past the end of the slide.
    Run(0.375f, 0.0625f);
    ExpectAt(Anchored(entry), {0.0f, 0.0f});
    EXPECT_FALSE(Tappable(entry)) << "tappable from the frame after it arrived";
    Run(0.0625f, 0.0625f);
    EXPECT_TRUE(Tappable(entry));

    // 10.8125 s have now passed, leaving 4.1875 s.
    Run(10.0f);
    EXPECT_EQ(Label(entry, "lb_leftTime"), "4s");
}

// Coin is parked 5 s before Boost, so it expires while Boost still has time left, and the move up
// can be watched frame by frame.
TEST_F(WaitMainFlyComponentTest, TwoParkedKindsStackAndTheSecondJumpsUpWhenTheFirstExpires) {
    Park(FlyRewardType::Coin);
    Run(5.0f);
    Park(FlyRewardType::Boost);
    Run(1.0f);
    ASSERT_EQ(List().flyNodeList.size(), 2u);
    // These references stay usable after an entry leaves the list, because its node goes back to
    // the pool and is not destroyed.
    WaitMainFlyComponent_Child& coin = Entry(0);
    WaitMainFlyComponent_Child& boost = Entry(1);
    EXPECT_EQ(Label(boost, "lb_name"), "Boost");
    EXPECT_EQ(Picture(boost), Sprite("FlyMainBoost"));
    ExpectAt(Anchored(coin), {0.0f, 0.0f});
    // Each slot lies 120 units below the one before it.
    ExpectAt(Anchored(boost), {0.0f, -120.0f});
    EXPECT_TRUE(Tappable(coin));
    EXPECT_TRUE(Tappable(boost));

    // The Coin entry slides out to the right over its last 0.2 s.
    Run(8.875f, 0.125f);
    ExpectAt(Anchored(coin), {0.375f * coin.rectNode->Size().x, 0.0f});
    Run(0.125f, 0.125f);
    EXPECT_FALSE(coin.GetNode().ActiveSelf()) << "back in the pool";
    EXPECT_FALSE(Data().WaitMainFlyInfoDict.contains(FlyRewardType::Coin));
    ASSERT_EQ(List().flyNodeList.size(), 1u);
    // In the frame that removes Coin, Boost still stands in the second slot; it moves up in the
    // next one.
    ExpectAt(Anchored(boost), {0.0f, -120.0f});

    Run(Frame);
    ExpectAt(Anchored(boost), {0.0f, 0.0f});
    EXPECT_FALSE(Tappable(boost)) << "at once, tappable from the next frame";
    Run(Frame);
    EXPECT_TRUE(Tappable(boost));
}

TEST_F(WaitMainFlyComponentTest, EachKindNamesItsEntryAndTheUnitEntryShowsTheUnitUntilItLeaves) {
    // The AddItem entry shows a unit model, so the unit pools and the highest unit have to be set
    // before it is parked.
    ConfigManager::Instance().GetConfig<ItemConfig>()->InitPool(1);
    Model<CompoundModule>().MaxCompoundID.SetValue(2);
    // Created before parking, so that it also catches a warning logged while the entries are set
    // up.
    engine::LogCapture log;
    struct Case {
        FlyRewardType type;
        const char* name;
        const char* image;
    };
    // A null `image` means the picture is not compared: AddItem shows a model, and AddCapacity has
    // neither name nor picture and logs a warning.
    const Case cases[] = {{FlyRewardType::Speed, "Speed", "FlyMainSpeed"},
                          {FlyRewardType::AutoCollect, "Auto", "FlyMainAuto"},
                          {FlyRewardType::AddItem, "Add", nullptr},
                          {FlyRewardType::AddCapacity, "", nullptr}};
    for (const Case& c : cases)
        Park(c.type);
    Run(1.0f);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(EnumName(cases[i].type));
        const WaitMainFlyComponent_Child& entry = Entry(i);
        EXPECT_EQ(Label(entry, "lb_name"), cases[i].name);
        if (cases[i].image) {
            EXPECT_EQ(Picture(entry), Sprite(cases[i].image));
        }
        // The slot follows the order of parking, down to y = -360 for the fourth entry.
        ExpectAt(Anchored(entry), {0.0f, -120.0f * static_cast<float>(i)});
    }
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "[FlyGold.WaitMainFlyComponent_Child]:not find type:AddCapacity"));

    // The third parked kind, AddItem.
    const WaitMainFlyComponent_Child& unit = Entry(2);
    engine::Node* model = unit.ItemShow.Get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Parent(), unit.itemParent.Get());
    // With the second already run, this outlasts the 15 s of every entry.
    Run(15.0f);
    EXPECT_TRUE(List().flyNodeList.empty());
    EXPECT_EQ(unit.ItemShow.Get(), nullptr);
    EXPECT_NE(model->Parent(), unit.itemParent.Get()) << "the unit model went back";
}

}  // namespace
}  // namespace ringmerge::test
