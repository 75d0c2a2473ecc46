// The animator: trigger clips and their events, speed, state rules, and who hears the events.
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationEventListener.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// Writes "<frame> <clip> <argument>" for every event it hears, as the game's relay forwards the argument.
class Relay : public Component, public AnimationEventListener {
public:
    explicit Relay(Journal& journal) : journal(journal) {}
    // The clip name is read from the animator while the event is being raised, so a line also
    // shows which clip was current at that moment: "6 Shoot End" requires the shot not to have
    // given way to the resting clip yet.
    void OnAnimationEvent(Animator& animator, const AnimationEvent& event) override {
        EXPECT_EQ(event.name, "ModelAnimationEvent");
        journal.push_back(std::to_string(Time::FrameCount()) + " " + std::string(animator.CurrentClip()) + " " +
                          event.argument);
    }
    Journal& journal;
};

// Sets a trigger from its own update, as a unit's controller does when its shot is due.
class Shooter : public Component {
public:
    // The animator must sit on the same node, as the pointer is used unchecked. A test has to set
    // fireOnFrame before that frame is ticked, because the comparison is for equality and a missed
    // frame never fires.
    void Update() override {
        if (Time::FrameCount() == fireOnFrame) GetNode().GetComponent<Animator>()->SetTrigger("IsSend");
    }
    int64_t fireOnFrame = 1;
};

AnimationEvent Raises(float time, std::string argument) {
    return {time, "ModelAnimationEvent", std::move(argument)};
}

// A unit model: an idle loop and a shot clip of 0.47 s that raises "Send" at 0.27 s and "End" at its very end.
// Frames are 0.1 s, so at speed 1 "Send" comes in frame 3 and the shot is over in frame 5.
class AnimatorFixture : public ::testing::Test {
protected:
    AnimatorFixture() {
        animator.AddClip({"Idle", 0.43f, {Raises(0.0f, "Loop")}});
        // The events are handed over latest first, yet the tests expect "Send" before "End", so
        // events must be raised by their time and not by their place in the list.
        animator.AddClip({"Shoot", 0.47f, {Raises(0.47f, "End"), Raises(0.27f, "Send")}});
        animator.AddClip({"Run", 1.0f, {}});
        animator.AddClip({"Work", 1.0f, {}});
        // The clips have to be added before this: a default clip or a rule naming a clip the
        // animator does not have is refused with an error.
        animator.SetDefaultClip("Idle");
        animator.AddTriggerRule("IsSend", "Shoot");
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            scene.Tick(0.1f);
    }
    // The journal without the idle loop's events.
    Journal Shots() const {
        Journal shots;
        for (const std::string& line : journal)
            if (line.find("Idle") == std::string::npos) shots.push_back(line);
        return shots;
    }

    // Members are initialised in declaration order: unit needs the scene, animator needs unit, and
    // relay needs both unit and the journal it keeps a reference to. None may move above what it
    // uses.
    Scene scene;
    Node& unit = scene.CreateNode("unit");
    Animator& animator = unit.AddComponent<Animator>();
    Journal journal;
    Relay& relay = unit.AddComponent<Relay>(journal);
};

// The trigger is set after frame 1, so the shot stands at 0.1 s in frame 2, at 0.3 s in frame 4,
// past "Send" at 0.27, and at 0.5 s in frame 6, past its end at 0.47. The last 20 frames show that
// a triggered clip does not loop.
TEST_F(AnimatorFixture, TriggerPlaysTheShotOnceAndRaisesSendAtItsTime) {
    Frames(1);
    EXPECT_EQ(animator.CurrentClip(), "Idle");
    animator.SetTrigger("IsSend");
    Frames(2);
    EXPECT_TRUE(Shots().empty());
    EXPECT_FALSE(animator.GetBool("IsSend")) << "the rule used the trigger up";
    Frames(1);
    EXPECT_EQ(Shots(), (Journal{"4 Shoot Send"}));
    Frames(1);
    EXPECT_EQ(animator.CurrentClip(), "Shoot");
    Frames(1);
    EXPECT_EQ(Shots(), (Journal{"4 Shoot Send", "6 Shoot End"}));
    EXPECT_EQ(animator.CurrentClip(), "Idle");
    Frames(20);
    EXPECT_EQ(Shots().size(), 2u);
}

TEST_F(AnimatorFixture, SpeedAndTimeScaleStretchTheClip) {
    struct Case {
        float speed;
        float timeScale;
        Journal shots;
    };
    // Each frame moves the clip by 0.1 s times speed times time scale. At speed 2 it stands at 0.4
    // s in frame 2 and 0.6 s in frame 3; at speed 0.5 it reaches 0.3 s in frame 6 and 0.5 s in
    // frame 10, which the 12 ticks below still cover. At speed 0 it never reaches an event.
    const std::vector<Case> cases = {
        {1.0f, 1.0f, {"3 Shoot Send", "5 Shoot End"}},
        {2.0f, 1.0f, {"2 Shoot Send", "3 Shoot End"}},
        {1.0f, 2.0f, {"2 Shoot Send", "3 Shoot End"}},
        {0.5f, 1.0f, {"6 Shoot Send", "10 Shoot End"}},
        {0.0f, 1.0f, {}},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case lets the expected frame numbers count from 1 again. The time
        // scale is shared state, and the last case leaves it at 1.
        Scene own;
        Node& model = own.CreateNode("model");
        Animator& a = model.AddComponent<Animator>();
        Journal heard;
        model.AddComponent<Relay>(heard);
        a.AddClip({"Shoot", 0.47f, {Raises(0.27f, "Send"), Raises(0.47f, "End")}});
        a.AddTriggerRule("IsSend", "Shoot");
        a.SetSpeed(c.speed);
        Time::SetTimeScale(c.timeScale);
        a.SetTrigger("IsSend");
        for (int i = 0; i < 12; ++i)
            own.Tick(0.1f);
        EXPECT_EQ(heard, c.shots) << "speed " << c.speed << ", time scale " << c.timeScale;
    }
}

TEST_F(AnimatorFixture, TriggerSetInAnUpdateCountsFromThatFrame) {
    unit.AddComponent<Shooter>().fireOnFrame = 2;
    Frames(2);
    EXPECT_EQ(animator.CurrentClip(), "Shoot");
    // A clip time of 0.1 s in the very frame of the trigger means the animator steps after the
    // components' updates. Frame 4 then brings it to 0.3 s, past "Send", and frame 5 to 0.4 s,
    // still short of "End".
    EXPECT_NEAR(animator.ClipTime(), 0.1f, 1e-6f);
    Frames(3);
    EXPECT_EQ(Shots(), (Journal{"4 Shoot Send"}));
}

TEST_F(AnimatorFixture, TriggerAgainRestartsTheShot) {
    animator.SetTrigger("IsSend");
    Frames(2);
    // The first shot has reached 0.2 s, short of "Send" at 0.27, so it leaves no line in the
    // journal. The second starts from zero in frame 3 and passes 0.27 in frame 5 and 0.47 in frame
    // 7.
    animator.SetTrigger("IsSend");
    Frames(10);
    EXPECT_EQ(Shots(), (Journal{"5 Shoot Send", "7 Shoot End"}));
}

TEST_F(AnimatorFixture, TwoTriggersSetTogetherPlayOneFrameAfterTheOther) {
    animator.AddTriggerRule("IsWork", "Work");
    // "IsWork" is set first on purpose: the order of the rules decides, not that of the calls, and
    // the fixture added the "IsSend" rule earlier. The trigger that loses stays set and cuts the
    // shot short one frame later.
    animator.SetTrigger("IsWork");
    animator.SetTrigger("IsSend");
    Frames(1);
    EXPECT_EQ(animator.CurrentClip(), "Shoot") << "the first rule goes first";
    EXPECT_TRUE(animator.GetBool("IsWork"));
    Frames(1);
    EXPECT_EQ(animator.CurrentClip(), "Work");
    EXPECT_NEAR(animator.ClipTime(), 0.1f, 1e-6f);
    Frames(10);
    EXPECT_EQ(animator.CurrentClip(), "Idle");
}

TEST_F(AnimatorFixture, RestingClipLoopsAndRaisesItsEventsEachLap) {
    // Idle lasts 0.43 s: its event at 0 comes at the start of each lap, in frames 1, 5 and 9.
    Frames(10);
    // Frame 9 shows that a lap keeps its overshoot. Frame 5 stands at 0.5 s, which is 0.07 s into
    // the second lap, so four more frames reach 0.47 s and pass 0.43 again. Starting each lap at
    // exactly zero would delay the third event to frame 10.
    EXPECT_EQ(journal, (Journal{"1 Idle Loop", "5 Idle Loop", "9 Idle Loop"}));
}

TEST_F(AnimatorFixture, AClipReplacedWhileItPlaysGoesOnWithItsNewLengthAndEvents) {
    Frames(1);
    animator.AddClip({"Idle", 0.2f, {Raises(0.0f, "Short")}});
    Frames(4);
    // The clip keeps its 0.1 s from frame 1; starting over would have raised "Short" in frame 2.
    // Frame 2 lands on the new end at 0.2 s without opening a lap, so the event comes in frame 3,
    // at 0.3 s.
    EXPECT_EQ(journal, (Journal{"1 Idle Loop", "3 Idle Short", "5 Idle Short"}));
}

TEST_F(AnimatorFixture, StateRulesChooseTheRestingClip) {
    animator.AddStateRule("state", 2, "Run");
    // A bool parameter is matched as a number, with true equal to 1.
    animator.AddStateRule("isClose", 1, "Work");
    struct Case {
        int state;
        bool isClose;
        const char* clip;
    };
    // With state 2 and isClose both rules hold, and the one added first wins. State 3 matches no
    // rule and falls back to the default clip.
    for (const Case c : {Case{0, false, "Idle"}, Case{2, false, "Run"}, Case{0, true, "Work"}, Case{2, true, "Run"},
                         Case{3, false, "Idle"}}) {
        animator.SetInteger("state", c.state);
        animator.SetBool("isClose", c.isClose);
        Frames(1);
        EXPECT_EQ(animator.CurrentClip(), c.clip) << c.state << " " << c.isClose;
    }
    // A shot returns to the clip of the rule that holds, not to the default.
    animator.SetInteger("state", 2);
    animator.SetTrigger("IsSend");
    Frames(1);
    EXPECT_EQ(animator.CurrentClip(), "Shoot");
    Frames(5);
    EXPECT_EQ(animator.CurrentClip(), "Run");
    EXPECT_EQ(animator.GetInteger("state"), 2);
    EXPECT_EQ(animator.GetInteger("never set"), 0);
}

TEST_F(AnimatorFixture, OnlyLiveListenersOnTheAnimatorsNodeHear) {
    Journal other;
    Node& child = scene.CreateNode("child", &unit);
    child.AddComponent<Relay>(other);
    Journal muted;
    unit.AddComponent<Relay>(muted).SetEnabled(false);
    animator.SetTrigger("IsSend");
    Frames(3);
    EXPECT_EQ(Shots(), (Journal{"3 Shoot Send"}));
    // These journals are checked unfiltered, so even an idle event reaching the child's relay or
    // the disabled one would fail the test.
    EXPECT_TRUE(other.empty());
    EXPECT_TRUE(muted.empty());
}

// On its first event, adds a relay to its node: the newcomer hears that same event, as a later component does.
class Recruiter : public Component, public AnimationEventListener {
public:
    explicit Recruiter(Journal& journal) : journal(journal) {}
    void OnAnimationEvent(Animator&, const AnimationEvent& event) override {
        journal.push_back("recruiter " + event.argument);
        // The guard keeps it to one recruit. Adding a component here changes the node's components
        // while the event is still being handed out, which the animator has to cope with.
        if (!recruited) recruited = &GetNode().AddComponent<Relay>(journal);
    }
    Journal& journal;
    Relay* recruited = nullptr;
};

TEST_F(AnimatorFixture, ListenersJoiningOrLeavingTheNodeAreHeardFromThen) {
    Frames(1);
    EXPECT_EQ(journal, (Journal{"1 Idle Loop"}));
    Journal late;
    Relay& joined = unit.AddComponent<Relay>(late);
    Recruiter& recruiter = unit.AddComponent<Recruiter>(late);
    Frames(4);
    EXPECT_EQ(journal, (Journal{"1 Idle Loop", "5 Idle Loop"}));
    // The listeners are called in the order they joined the node: the joined relay, the recruiter,
    // then the relay it has just added. All three write to the same journal, so its lines show
    // that order.
    EXPECT_EQ(late, (Journal{"5 Idle Loop", "recruiter Loop", "5 Idle Loop"}));
    scene.Destroy(joined);
    recruiter.SetEnabled(false);
    late.clear();
    Frames(4);
    EXPECT_EQ(late, (Journal{"9 Idle Loop"})) << "only the recruited relay is left";
}

TEST_F(AnimatorFixture, ACopyHasTheRulesWithTheirParametersUnset) {
    animator.AddStateRule("state", 2, "Run");
    animator.SetInteger("state", 2);
    animator.SetTrigger("IsSend");
    Node& other = scene.CreateNode("other");
    // The copy is taken while the original's trigger is still pending. That the copy stays in
    // "Idle" for the next frame shows that neither the trigger nor the state value came along; the
    // later steps show that both kinds of rule did.
    Animator& copy = other.AddComponent<Animator>(animator);
    Frames(1);
    EXPECT_EQ(animator.CurrentClip(), "Shoot");
    EXPECT_EQ(copy.CurrentClip(), "Idle");
    EXPECT_EQ(copy.GetInteger("state"), 0);
    copy.SetInteger("state", 2);
    Frames(1);
    EXPECT_EQ(copy.CurrentClip(), "Run");
    copy.SetTrigger("IsSend");
    Frames(1);
    EXPECT_EQ(copy.CurrentClip(), "Shoot");
}

TEST_F(AnimatorFixture, RuleNamingAnUnknownClipIsRefused) {
    LogCapture log;
    animator.AddTriggerRule("IsJump", "Jump");
    animator.SetDefaultClip("Missing");
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 2u);
    // The refused rule left nothing behind, so this trigger starts no clip, and the refused
    // default leaves "Idle" in place.
    animator.SetTrigger("IsJump");
    Frames(1);
    EXPECT_EQ(animator.CurrentClip(), "Idle");
}

// Writes "enter <clip>" and "exit <clip>" for the state it is attached to.
class StateJournal : public StateMachineBehaviour {
public:
    StateJournal(Journal& journal, std::string clip) : journal(journal), clip(std::move(clip)) {}
    void OnStateEnter(Animator&) override { journal.push_back("enter " + clip); }
    void OnStateExit(Animator&) override { journal.push_back("exit " + clip); }
    Journal& journal;
    std::string clip;
};

TEST_F(AnimatorFixture, BehavioursHearTheirStateEnteredAndLeft) {
    Journal states;
    ASSERT_NE(animator.AddBehaviour("Idle", std::make_unique<StateJournal>(states, "Idle")), nullptr);
    ASSERT_NE(animator.AddBehaviour("Shoot", std::make_unique<StateJournal>(states, "Shoot")), nullptr);
    Frames(1);
    EXPECT_EQ(states, (Journal{"enter Idle"}));
    // A trigger during the shot plays it again from its start: it is left and entered again.
    animator.SetTrigger("IsSend");
    Frames(1);
    animator.SetTrigger("IsSend");
    // The second shot starts over in frame 3 and ends in frame 7, at 0.5 s; the frames after that
    // add no further enter or exit.
    Frames(7);
    EXPECT_EQ(states, (Journal{"enter Idle", "exit Idle", "enter Shoot", "exit Shoot", "enter Shoot", "exit Shoot",
                               "enter Idle"}));

    LogCapture log;
    // A behaviour for a clip the animator does not have is refused: the caller gets null and one
    // error is logged.
    EXPECT_EQ(animator.AddBehaviour("Jump", std::make_unique<StateJournal>(states, "Jump")), nullptr);
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
}

}  // namespace
}  // namespace engine
