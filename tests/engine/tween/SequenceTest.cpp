// Sequences: item timing and order, goto and kill, targets, and what they refuse once started.
#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/math/ExpectVector.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::test {
namespace {

// A move, a pause and a callback, then a scale joined by a shorter value tween, and a closing callback. Times sit
// between frames so that each lands in one known frame of 0.1 s:
//   move 0 - 0.45 (frame 5); interval to 1.45; "pause over" at 1.45 (frame 15);
//   scale 1.45 - 1.78 (frame 18) with the value 1.45 - 1.65 (frame 17); "last" at 1.78 (frame 18).
class SequenceFixture : public TweenFixture {
protected:
    Sequence Build() {
        Sequence s = tweens.NewSequence();
        s.Append(tweens.Move(node, {4, 0, 0}, 0.45f).SetEase(Ease::Linear).OnComplete(Note("move")))
            .AppendInterval(1.0f)
            .AppendCallback(Note("pause over"))
            .Append(tweens.Scale(node, {3, 3, 3}, 0.33f).SetEase(Ease::Linear).OnComplete(Note("scale")))
            .Join(tweens.Value(0, 1, 0.2f, [this](float v) { value = v; }).OnComplete(Note("value")))
            .AppendCallback(Note("last"))
            .OnComplete(Note("sequence"));
        return s;
    }
    float value = -1.0f;
};

const Journal kFullRun = {"5 move", "15 pause over", "17 value", "18 scale", "18 last", "18 sequence"};

TEST_F(SequenceFixture, ItemsRunInOrderAtTheirTimes) {
    Sequence s = Build();
    EXPECT_NEAR(s.Duration(), 1.78f, 1e-5f);
    Frames(10);
    ExpectNear(node.Position(), {4, 0, 0}, 0.0f, "the move is over");
    EXPECT_EQ(value, -1.0f) << "the joined tween waits for its slot";
    // Tweens in a sequence take their start when their slot comes: the scale starts from 2, set meanwhile.
    node.SetLocalScale({2, 2, 2});
    Frames(6);
    ExpectNear(node.LocalScale(), {2 + 0.15f / 0.33f, 2 + 0.15f / 0.33f, 2 + 0.15f / 0.33f}, 1e-4f, "scale at 1.6 s");
    Frames(4);
    EXPECT_EQ(journal, kFullRun);
    ExpectNear(node.LocalScale(), {3, 3, 3}, 0.0f, "scale at the end");
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(SequenceFixture, HouseStageStepRunsAfterItsInterval) {
    // A stage effect: a sequence of a 1.5 s pause and the stage-finished step.
    Sequence s = tweens.NewSequence().AppendInterval(1.5f).AppendCallback(Note("stage finished"));
    s.SetDelay(0.05f);
    Frames(15);
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_EQ(journal, (Journal{"16 stage finished"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceFixture, GotoAndCompletingKillRunWhatThePlayheadPassesInTimeOrder) {
    struct Case {
        const char* name;
        void (*act)(Sequence&);
        Journal journal;  // by the end; the act comes between frames 3 and 4
    };
    const std::vector<Case> cases = {
        {"goto 1.5",
         [](Sequence& s) { s.Goto(1.5f); },
         {"4 move", "4 pause over", "5 value", "6 scale", "6 last", "6 sequence"}},
        {"back to 0.2",
         [](Sequence& s) { s.Goto(0.2f); },
         {"6 move", "16 pause over", "18 value", "19 scale", "19 last", "19 sequence"}},
        {"complete",
         [](Sequence& s) { s.Kill(true); },
         {"4 move", "4 pause over", "4 value", "4 scale", "4 last", "4 sequence"}},
        {"kill", [](Sequence& s) { s.Kill(); }, {}},
    };
    for (const Case& c : cases) {
        journal.clear();
        frame = 0;
        node.SetPosition({});
        node.SetLocalScale({1, 1, 1});
        Sequence s = Build();
        Frames(3);
        c.act(s);
        Frames(30);
        EXPECT_EQ(journal, c.journal) << c.name;
        if (c.journal.empty())
            ExpectNear(node.LocalScale(), {1, 1, 1}, 0.0f, std::string(c.name) + ": the scale never started");
        else
            ExpectNear(node.LocalScale(), {3, 3, 3}, 0.0f, std::string(c.name) + ": the scale ended");
        EXPECT_EQ(tweens.ActiveCount(), 0u) << c.name;
    }
}

TEST_F(SequenceFixture, ALongFrameRunsItsActionsInTimeOrder) {
    Build();
    Frames(3);
    scene.Tick(5.0f);
    EXPECT_EQ(journal, (Journal{"4 move", "4 pause over", "4 value", "4 scale", "4 last", "4 sequence"}));
}

TEST_F(SequenceFixture, KillByTargetReachesASequenceTiedToTheNode) {
    Sequence s = Build();
    s.SetTarget(node);
    Frames(2);
    EXPECT_EQ(tweens.Kill(node), 1) << "the tweens inside go with their sequence";
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    Frames(20);
    EXPECT_TRUE(journal.empty());
}

TEST_F(SequenceFixture, ALostTargetDropsOnlyItsItem) {
    Node& doomed = scene.CreateNode("doomed");
    Sequence s = tweens.NewSequence()
                     .Append(tweens.Move(doomed, {1, 0, 0}, 0.35f).OnComplete(Note("lost move")))
                     .AppendCallback(Note("after"));
    s.OnComplete(Note("sequence"));
    Frames(1);
    scene.Destroy(doomed);
    Frames(5);
    EXPECT_EQ(journal, (Journal{"4 after", "4 sequence"}));
}

TEST_F(SequenceFixture, ItemsAreRefusedOnceTheyOrTheSequenceHaveStarted) {
    LogCapture log;
    Tween running = tweens.Move(node, {1, 0, 0}, 1.0f);
    Sequence s = Build();
    Frames(1);
    Sequence other = tweens.NewSequence();
    s.AppendCallback(Note("too late"));
    s.AppendInterval(5.0f);
    other.Append(running);
    EXPECT_NEAR(s.Duration(), 1.78f, 1e-5f);
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 3u);
    Frames(20);
    EXPECT_EQ(journal, kFullRun);
}

}  // namespace
}  // namespace engine::test
