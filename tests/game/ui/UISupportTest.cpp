// The rate-the-game window from its shipped template: each button's effect on the rate prompt and the window.
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/services/RatePrompt.h"
#include "engine/ui/Button.h"
#include "game/wiring/GameTypes.h"
#include "game/ui/UI.h"
#include "game/ui/UISupport.h"
#include "support/GameFixture.h"

namespace ringmerge::test {

// Shows the window once per button, presses that button by its node name, and checks the rate
// prompt, the shown list and finally the node's active state.
class UISupportTest : public GameFixture {};

TEST_F(UISupportTest, YesOpensTheRatePromptAndClosesNoOnlyCloses) {
    RegisterGameTypes();
    UI& ui = UI::Instance();
    ui.InitAllUI();
    Game();
    struct Case {
        const char* button;
        int prompts;
    };
    for (const Case c : {Case{"btnYes", 1}, Case{"btnNo", 0}}) {
        SCOPED_TRACE(c.button);
        UISupport& support = *ui.ShowForm<UISupport>();
        RunFrames(30, 0.02f);
        // The prompt count is static and carries over between passes, so only the difference is
        // compared.
        const int before = engine::RatePrompt::ShownCount();
        engine::Node* button = support.GetNode().Find(c.button);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->GetComponent<engine::Button>()->Press());
        EXPECT_EQ(engine::RatePrompt::ShownCount() - before, c.prompts);
        EXPECT_EQ(ui.GetShowForm<UISupport>(), nullptr);
        // The shown list drops the window at the press; the node gets 30 more frames, 0.6 s, to go
        // inactive, which leaves time for a closing animation.
        RunFrames(30, 0.02f);
        EXPECT_FALSE(support.GetNode().ActiveInHierarchy());
    }
}

}  // namespace ringmerge::test
