// The message window from its shipped template: pop-in, stay and fade timing frame by frame, a newer message
// restarting the stay, the missing-text fallback, and the seam through which game rules' messages open it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/scene/Node.h"
#include "game/wiring/GameTypes.h"
#include "game/economy/PlayerSystem.h"
#include "game/ui/UI.h"
#include "game/ui/UIMessage.h"
#include "support/GameFixture.h"

namespace ringmerge::test {

class UIMessageTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        RegisterGameTypes();
        UI::Instance().InitLauchUI();
    }
    // Registers the rest of the windows, as the start-up does, and runs a frame so that frame time is one Frame.
    void Build() {
        UI::Instance().InitAllUI();
        RunFrames(1, Frame);
    }

    static constexpr float Frame = 0.1f;
    static UIMessage& Window() { return *UI::Instance().GetForm<UIMessage>(); }
    static bool Shown() { return UI::Instance().GetShowForm<UIMessage>() != nullptr; }
    static bool Active() { return Window().GetNode().ActiveInHierarchy(); }
    static float Alpha() { return Window().canvasGroup->alpha; }
    static float PanelScale() { return Window().bg->LocalScale().x; }
    static std::string Text() { return Window().lb_message->GetText(); }

    // Frames run until the window goes inactive, at most `limit`.
    int FramesUntilClosed(int limit) {
        int frames = 0;
        while (Active() && frames < limit) {
            RunFrames(1, Frame);
            ++frames;
        }
        return frames;
    }
};

TEST_F(UIMessageTest, PopsInOverTwoFramesStaysTwoSecondsAndFadesOutOverTwoFrames) {
    Build();
    MessageHost::ShowMessage("hello");
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Text(), "hello");
    // The first step runs at the showing: t = 0.1 of 0.2, half way along the in-out sine.
    EXPECT_NEAR(Alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(PanelScale(), 0.5f, 1e-4f);
    RunFrames(1, Frame);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(PanelScale(), 1.0f);

    int stay = 0;
    while (Alpha() == 1.0f && stay < 40) {
        RunFrames(1, Frame);
        ++stay;
    }
    // Two seconds of 0.1 s frames, give or take the frame the wait ends in.
    EXPECT_GE(stay, 20);
    EXPECT_LE(stay, 21);
    EXPECT_NEAR(Alpha(), 0.5f, 1e-4f);
    EXPECT_TRUE(Active());
    RunFrames(1, Frame);
    EXPECT_FALSE(Active());
    EXPECT_FALSE(Shown());
    // Closed, the window is back at rest for its next showing.
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

TEST_F(UIMessageTest, ANewerMessageGetsTheFullStayAndTheWindowClosesOnce) {
    Build();
    MessageHost::ShowMessage("first");
    RunFrames(10, Frame);
    MessageHost::ShowMessage("second");
    EXPECT_EQ(Text(), "second");
    EXPECT_NEAR(Alpha(), 0.5f, 1e-4f);
    EXPECT_EQ(UI::Instance().GetShowFormCount(), 1);
    // Past the first message's end (2.4 s after it), the second keeps the window up.
    RunFrames(20, Frame);
    EXPECT_TRUE(Active());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    const int rest = FramesUntilClosed(40);
    // 0.2 s + 2 s + 0.2 s from the second showing, in 0.1 s frames with the first step at the showing.
    EXPECT_GE(rest, 2);
    EXPECT_LE(rest, 3);
    RunFrames(30, Frame);
    EXPECT_FALSE(Active());
    EXPECT_EQ(UI::Instance().GetShowFormCount(), 0);
}

TEST_F(UIMessageTest, WithoutTextItLogsAnErrorShowsNothingAndStillCloses) {
    Build();
    MessageHost::ShowMessage("old");
    engine::LogCapture log;
    UI::Instance().ShowForm<UIMessage>();
    const std::vector<std::string> errors = log.Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("没有消息内容"), std::string::npos);
    EXPECT_EQ(Text(), "");
    EXPECT_LE(FramesUntilClosed(40), 24);
    EXPECT_FALSE(Active());
}

TEST_F(UIMessageTest, GameRulesAndTheCommandOpenTheWindowInsteadOfTheLog) {
    Build();
    struct Case {
        const char* name;
        void (*show)();
        const char* text;
    };
    const Case cases[] = {
        {"short of cash", [] { System<PlayerInfo::PlayerSystem>().CheckEnoughCount(PrizeType::Gold, 1e30, true); },
         "Not much cash"},
        {"short of diamonds",
         [] { System<PlayerInfo::PlayerSystem>().CheckEnoughCount(PrizeType::Diamond, 1e30, true); },
         "Not much diamonds"},
        {"command", [] { Game().SendCommand(ShowMessageCommand("No ad ready")); }, "No ad ready"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI::Instance().CloseForm<UIMessage>();
        ASSERT_FALSE(Shown());
        c.show();
        EXPECT_TRUE(Shown());
        EXPECT_EQ(Text(), c.text);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(UIMessageTest, BeforeTheWindowIsRegisteredMessagesGoToThePreviousShowerAfterItWithoutOneToTheLog) {
    MessageHost::ShowMessage("early");
    EXPECT_EQ(messages, std::vector<std::string>{"early"});

    UI::Instance().InitAllUI();
    MessageHost::ShowMessage("shown");
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(Text(), "shown");

    UI::Instance().UIDict.erase(std::string(TypeName<UIMessage>()));
    engine::LogCapture log;
    MessageHost::ShowMessage("logged");
    const std::vector<std::string> infos = log.Messages(engine::LogLevel::Info);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_NE(infos[0].find("logged"), std::string::npos);
    EXPECT_EQ(messages.size(), 1u);
}

}  // namespace ringmerge::test
