// The debug overlay from its template: the readout with one decimal, its drawing pass, the entry list, and the entry
// grid placement.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/resources/Template.h"
#include "engine/scene/Node.h"
#include "engine/ui/ImmediateGui.h"
#include "game/wiring/GameTypes.h"
#include "game/ui/ResolutionManager.h"
#include "game/ui/UIFPS.h"
#include "support/GameFixture.h"

namespace ringmerge::test {

// Loads the debug overlay from its template before each test and keeps a pointer to its UIFPS
// component. The text and grid checks call OnUpdate and EntryRect by hand, while the drawing check
// runs whole frames and reads back what the ImmediateGui on the same node recorded. The measured
// rate comes from the ResolutionManager singleton and presses arrive through the static input
// queue, so both live outside the fixture.
class UIFPSTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        RegisterGameTypes();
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
    // 59.96 has to round to 60.0; cutting it off after one decimal would give 59.9.
    ResolutionManager::Instance().f_Fps = 59.96f;
    fps->OnUpdate();
    EXPECT_EQ(fps->fpsText, "FPS: 60.0");
    ResolutionManager::Instance().f_Fps = 0.0f;
    fps->OnUpdate();
    EXPECT_EQ(fps->fpsText, "FPS: 0.0");
}

TEST_F(UIFPSTest, DrawsTheReadoutAndTheOpenButtonUntilItIsPressed) {
    engine::ImmediateGui& gui = *fps->GetNode().GetComponent<engine::ImmediateGui>();
    EXPECT_EQ(fps->gUIStyle.fontSize, 30);
    RunFrames(1, 0.02f);
    ASSERT_EQ(gui.Drawn().size(), 2u);
    const engine::ImmediateGui::DrawnItem& label = gui.Drawn()[0];
    EXPECT_EQ(label.kind, engine::ImmediateGui::ItemKind::Label);
    EXPECT_EQ(label.text, fps->fpsText);
    EXPECT_EQ(label.fontSize, 30);
    EXPECT_EQ(label.rect, (engine::Rect{40, 0, 100, 20}));
    const engine::ImmediateGui::DrawnItem& open = gui.Drawn()[1];
    EXPECT_EQ(open.text, "∨");
    EXPECT_EQ(open.fontSize, 30);
    EXPECT_EQ(open.rect, (engine::Rect{40, 70, 240, 70}));

    // A press on the button (GUI y 100 is 1234 up from the bottom) opens the overlay; the button is gone after.
    engine::Input::Reset();
    engine::Input::LinkToCurrentScene();
    engine::Input::QueueMousePosition({100.0f, 1234.0f});
    engine::Input::QueueMouseButton(engine::MouseButton::Left, true);
    RunFrames(1, 0.02f);
    EXPECT_TRUE(fps->isOpen);
    RunFrames(1, 0.02f);
    ASSERT_EQ(gui.Drawn().size(), 1u);

    // Hiding wins over being open: isOpen is still true here, yet not even the readout is drawn.
    fps->isHide = true;
    RunFrames(1, 0.02f);
    EXPECT_TRUE(gui.Drawn().empty());
    // The queued press has no matching release, so the static input state is cleared before other
    // tests run.
    engine::Input::Reset();
}

TEST_F(UIFPSTest, EntriesAreKeptInOrder) {
    int pressed = 0;
    fps->AddGMInfo([&] { ++pressed; }, "gold");
    fps->AddGMInfo([&] { pressed += 10; }, "diamonds");
    ASSERT_EQ(fps->list.size(), 2u);
    EXPECT_EQ(fps->list[0].content, "gold");
    EXPECT_EQ(fps->list[1].content, "diamonds");
    // The callbacks add 1 and 10, so a total of exactly 10 proves that the second one ran alone.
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
        // For 19, 20 and 36 the expected x is 40 + 240 * (index / 18) and y is 70 * (index % 18),
        // so 36 gives 520 and 0. Index 18 still ends the first column, at 18 * 70 = 1260.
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
