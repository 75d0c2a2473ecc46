// The debug overlay from its template: the readout with one decimal, the entry list, and the entry grid placement.
#include <gtest/gtest.h>

#include "engine/resources/Template.h"
#include "engine/scene/Node.h"
#include "game/config/ConfigComponents.h"
#include "game/ui/ResolutionManager.h"
#include "game/ui/UIFPS.h"
#include "support/GameFixture.h"

namespace ringmerge::test {

class UIFPSTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        RegisterConfigComponents();
        engine::Node* node = engine::Instantiate(UIFPS::getPath());
        ASSERT_NE(node, nullptr);
        fps = node->GetComponent<UIFPS>();
        ASSERT_NE(fps, nullptr);
    }
    UIFPS* fps = nullptr;
};

TEST_F(UIFPSTest, StartsAsAuthoredAndReadsTheMeasuredRateWithOneDecimal) {
    EXPECT_EQ(fps->fpsText, "FPS");
    EXPECT_FALSE(fps->isOpen);
    EXPECT_FALSE(fps->isHide);
    ResolutionManager::Instance().f_Fps = 59.96f;
    fps->OnUpdate();
    EXPECT_EQ(fps->fpsText, "FPS: 60.0");
    ResolutionManager::Instance().f_Fps = 0.0f;
    fps->OnUpdate();
    EXPECT_EQ(fps->fpsText, "FPS: 0.0");
}

TEST_F(UIFPSTest, EntriesAreKeptInOrder) {
    int pressed = 0;
    fps->AddGMInfo([&] { ++pressed; }, "gold");
    fps->AddGMInfo([&] { pressed += 10; }, "diamonds");
    ASSERT_EQ(fps->list.size(), 2u);
    EXPECT_EQ(fps->list[0].content, "gold");
    EXPECT_EQ(fps->list[1].content, "diamonds");
    fps->list[1].callBack();
    EXPECT_EQ(pressed, 10);
}

TEST_F(UIFPSTest, EntriesFillAColumnOfEighteenRowsThenMoveRight) {
    struct Case {
        int index;
        float x;
        float y;
    };
    // 1334 / 70 - 1 = 18 rows.
    const Case cases[] = {{0, 40, 0}, {1, 40, 70}, {18, 40, 1260}, {19, 280, 70}, {20, 280, 140}, {36, 520, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const engine::Rect rect = fps->EntryRect(c.index, 1334);
        EXPECT_FLOAT_EQ(rect.x, c.x);
        EXPECT_FLOAT_EQ(rect.y, c.y);
        EXPECT_FLOAT_EQ(rect.width, 240.0f);
        EXPECT_FLOAT_EQ(rect.height, 70.0f);
    }
}

TEST_F(UIFPSTest, AScreenTooShortForOneRowKeepsEveryEntryInTheFirstColumn) {
    // 100 / 70 - 1 = 0 rows: no column to divide into, so the entries stack at x 40.
    const engine::Rect rect = fps->EntryRect(3, 100);
    EXPECT_FLOAT_EQ(rect.x, 40.0f);
    EXPECT_FLOAT_EQ(rect.y, 210.0f);
}

}  // namespace ringmerge::test
