// Single tweens frame by frame: each kind, eases, delay, completion, goto, kill, lost targets and stale handles.
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "tests/engine/math/ExpectVector.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::test {
namespace {

TEST_F(TweenFixture, MoveReachesTheEasedPositionAtEachFrame) {
    struct Sample {
        int frame;
        float x;
    };
    struct Case {
        const char* name;
        // When false, the tween keeps the ease it was created with and the ease field below is
        // ignored.
        bool setEase;
        Ease ease;
        std::vector<Sample> samples;  // a move from 0 to 10 on x over 1 s
    };
    // The default row follows OutQuad: at 0.3 s, 1 - 0.7 * 0.7 = 0.51 gives 5.1. In-out quad at
    // 0.2 s is 2 * 0.2 * 0.2 = 0.08, so 0.8.
    const std::vector<Case> cases = {
        {"linear", true, Ease::Linear, {{1, 1.0f}, {3, 3.0f}, {5, 5.0f}, {9, 9.0f}}},
        {"default", false, Ease::Linear, {{1, 1.9f}, {3, 5.1f}, {5, 7.5f}, {9, 9.9f}}},
        {"in-out quad", true, Ease::InOutQuad, {{1, 0.2f}, {2, 0.8f}, {5, 5.0f}, {8, 9.2f}}},
    };
    for (const Case& c : cases) {
        Node& moving = scene.CreateNode(c.name);
        Tween tween = tweens.Move(moving, {10, 0, 0}, 1.0f);
        if (c.setEase) tween.SetEase(c.ease);
        // Carries the frame count from sample to sample, so the samples of a case must be in
        // rising order of frame.
        int at = 0;
        for (const Sample& s : c.samples) {
            for (; at < s.frame; ++at)
                scene.Tick(kFrame);
            ExpectNear(moving.Position(), {s.x, 0, 0}, 1e-4f,
                       std::string(c.name) + " at frame " + std::to_string(s.frame));
        }
        // An eleventh frame keeps the end check clear of rounding in ten added steps of 0.1f. The
        // target must then be hit exactly, hence the zero tolerance.
        for (; at < 11; ++at)
            scene.Tick(kFrame);
        ExpectNear(moving.Position(), {10, 0, 0}, 0.0f, std::string(c.name) + " at the end");
        EXPECT_FALSE(tween.IsActive()) << c.name;
    }
}

TEST_F(TweenFixture, MoveDrivesTheChosenSpaceUnderAParent) {
    Node& parent = scene.CreateNode("parent");
    parent.SetPosition({100, 0, 0});
    parent.SetLocalScale({2, 2, 2});
    Node& world = scene.CreateNode("world", &parent);
    Node& local = scene.CreateNode("local", &parent);
    tweens.Move(world, {0, 0, 4}, 0.2f).SetEase(Ease::Linear);
    tweens.Move(local, {0, 0, 4}, 0.2f, Space::Local).SetEase(Ease::Linear);
    Frames(1);
    // Both children start at the parent's origin, (100, 0, 0) in the world, so halfway to (0, 0,
    // 4) is (50, 0, 2). The local move starts from zero and sees neither the parent's offset nor
    // its scale.
    ExpectNear(world.Position(), {50, 0, 2}, 1e-4f, "world halfway");
    ExpectNear(local.LocalPosition(), {0, 0, 2}, 1e-5f, "local halfway");
    Frames(1);
    ExpectNear(world.Position(), {0, 0, 4}, 1e-4f, "world end");
    ExpectNear(local.LocalPosition(), {0, 0, 4}, 0.0f, "local end");
    // The parent doubles the local z of 4 and adds its own x of 100.
    ExpectNear(local.Position(), {100, 0, 8}, 1e-4f, "local end seen from the world");
}

TEST_F(TweenFixture, JumpPeaksAtTheMiddleOfEachHop) {
    struct Case {
        int jumps;
        bool linear;
        std::vector<int> peakFrames;    // at height 2 above the line
        std::vector<int> groundFrames;  // on the line
    };
    // Over 2 s, frames of 0.1 s: a hop of one jump peaks at frame 10, hops of two jumps at 5 and 15.
    for (const Case& c : {Case{1, true, {10}, {}}, Case{1, false, {10}, {}}, Case{2, true, {5, 15}, {10}}}) {
        Node& hopper = scene.CreateNode("hopper");
        hopper.SetPosition({0, 1, 0});
        // The third argument is the height of a hop and the last one the duration; both happen to
        // be 2 here.
        Tween jump = tweens.Jump(hopper, {8, 1, 0}, 2.0f, c.jumps, 2.0f);
        if (c.linear) jump.SetEase(Ease::Linear);
        const std::string what = std::to_string(c.jumps) + (c.linear ? " linear" : " default ease");
        for (int f = 1; f <= 20; ++f) {
            scene.Tick(kFrame);
            const Vector3 p = hopper.Position();
            const float progress = static_cast<float>(f) / 20.0f;
            // The ease shapes the travel along the line, not the hops.
            const float x = 8.0f * (c.linear ? progress : EaseFunctionOf(kDefaultEase)(progress));
            EXPECT_NEAR(p.x, x, 1e-3f) << what << " frame " << f;
            // Start and target both lie at y = 1, so a hop of height 2 must stay between 1 and 3.
            EXPECT_GE(p.y, 1.0f - 1e-5f) << what << " frame " << f;
            EXPECT_LE(p.y, 3.0f + 1e-5f) << what << " frame " << f;
            if (std::find(c.peakFrames.begin(), c.peakFrames.end(), f) != c.peakFrames.end()) {
                EXPECT_NEAR(p.y, 3.0f, 1e-4f) << what << " peak at frame " << f;
            }
            if (std::find(c.groundFrames.begin(), c.groundFrames.end(), f) != c.groundFrames.end()) {
                EXPECT_NEAR(p.y, 1.0f, 1e-4f) << what << " ground at frame " << f;
            }
        }
        scene.Tick(kFrame);
        ExpectNear(hopper.Position(), {8, 1, 0}, 0.0f, what + " lands on the target");
    }
}

TEST_F(TweenFixture, LocalJumpLandsOnTheLocalTarget) {
    Node& pile = scene.CreateNode("pile");
    pile.SetPosition({5, 0, 5});
    pile.SetRotation(Quaternion::Euler(0, 90, 0));
    Node& material = scene.CreateNode("material", &pile);
    material.SetLocalPosition({0, 0, -3});
    tweens.Jump(material, {0.2f, 0.4f, 0}, 1.0f, 1, 0.4f, Space::Local).SetEase(Ease::Linear);
    Frames(2);
    // Halfway along the line is (0.1, 0.2, -1.5), and the hop adds its full height of 1 to y. The
    // pile's turn and offset must not show in local space.
    ExpectNear(material.LocalPosition(), {0.1f, 1.2f, -1.5f}, 1e-4f, "halfway, at the top of the hop");
    Frames(2);
    ExpectNear(material.LocalPosition(), {0.2f, 0.4f, 0}, 0.0f, "landed");
}

TEST_F(TweenFixture, ScaleRotateAndValueFollowTheirEase) {
    node.SetLocalEulerAngles({0, 0, 30});
    // The spin of the prize wheel: three and a quarter turns about local z over 3 s.
    tweens.RotateBy(node, {0, 0, 1170}, 3.0f).SetEase(Ease::Linear);
    tweens.Scale(node, {3, 1, 1}, 2.0f).SetEase(Ease::Linear);
    std::vector<float> values;
    // At 0.1 s a frame this takes four steps, and the callback must not run again once the tween
    // has ended, though the test goes on for 31 frames.
    tweens.Value(4.0f, 0.0f, 0.4f, [&](float v) { values.push_back(v); });
    Frames(15);
    // Half of 1170 is 585; with the starting 30 that makes 615, read back as 255 because whole
    // turns are lost in the angle.
    EXPECT_NEAR(node.LocalEulerAngles().z, 30.0f + 585.0f - 360.0f, 1e-2f) << "halfway is past one and a half turns";
    ExpectNear(node.LocalScale(), {2.5f, 1, 1}, 1e-4f, "scale at 1.5 s");
    Frames(16);
    // 30 + 1170 = 1200, which is three turns and 120 degrees.
    EXPECT_NEAR(node.LocalEulerAngles().z, 120.0f, 1e-2f);
    ExpectNear(node.LocalScale(), {3, 1, 1}, 0.0f, "scale at the end");
    // The default ease, frame by frame, ending exactly on the last value.
    ASSERT_EQ(values.size(), 4u);
    // With the default ease the values are 2.25, 1 and 0.25 before the final 0.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(values[i], 4.0f - 4.0f * EaseFunctionOf(kDefaultEase)(0.25f * static_cast<float>(i + 1)), 1e-4f);
    EXPECT_EQ(values.back(), 0.0f);
}

TEST_F(TweenFixture, PathStartsFromTheNodeAndRunsThroughItsPoints) {
    node.SetLocalPosition({475, -10, -200});
    const std::vector<Vector3> points = {{400, 40, -200}, {200, -60, -200}, {0, 30, -200}, {-200, 300, -200}};
    // 3.95 s ends in the middle of frame 40, so rounding in the summed frame times cannot move the
    // end to another frame.
    Tween path = tweens.Path(node, points, 3.95f, Space::Local).SetEase(Ease::Linear);
    std::vector<Vector3> seen;
    for (int f = 0; f < 40; ++f) {
        scene.Tick(kFrame);
        seen.push_back(node.LocalPosition());
    }
    EXPECT_FALSE(path.IsActive());
    ExpectNear(seen.back(), points.back(), 1e-3f, "end");
    // Even speed: every whole frame covers about the same stretch of the path (the last is half a frame).
    const float first = Vector3::Distance({475, -10, -200}, seen.front());
    for (size_t i = 1; i + 1 < seen.size(); ++i)
        EXPECT_NEAR(Vector3::Distance(seen[i - 1], seen[i]), first, first * 0.15f) << "frame " << i + 1;
    // The samples lie about one step apart along the path, so a point the path really passes has a
    // sample nearer than a full step.
    for (const Vector3 p : points) {
        float nearest = 1e9f;
        for (const Vector3 s : seen)
            nearest = std::min(nearest, Vector3::Distance(s, p));
        EXPECT_LT(nearest, first) << "passes by " << ToString(p);
    }
}

TEST_F(TweenFixture, DelayHoldsTheTweenAndItStartsFromWhereTheNodeIsThen) {
    Tween move = tweens.Move(node, {15, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.45f).OnComplete(Note("done"));
    Frames(2);
    // Moved during the delay, so the start must be read when the delay ends. A start taken at
    // creation would put the node at 0.75 after the first step instead of 5.5.
    node.SetPosition({5, 0, 0});
    Frames(2);
    ExpectNear(node.Position(), {5, 0, 0}, 0.0f, "still waiting");
    EXPECT_EQ(move.Elapsed(), 0.0f);
    Frames(1);
    // The delay ended 0.05 s into frame 5; the rest of the frame already counts.
    ExpectNear(node.Position(), {5.5f, 0, 0}, 1e-4f, "first step");
    Frames(10);
    // The delay of 0.45 s and the 1 s move end at 1.45 s, inside frame 15.
    EXPECT_EQ(journal, (Journal{"15 done"}));
    EXPECT_FALSE(move.IsActive());
    Frames(3);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(TweenFixture, ZeroDurationEndsAtTheFirstStep) {
    tweens.Move(node, {1, 2, 3}, 0.0f).OnComplete(Note("done"));
    // A negative duration behaves like zero: the end value is applied in the first step.
    tweens.Scale(node, {2, 2, 2}, -1.0f);
    Frames(1);
    ExpectNear(node.Position(), {1, 2, 3}, 0.0f, "moved");
    ExpectNear(node.LocalScale(), {2, 2, 2}, 0.0f, "scaled");
    EXPECT_EQ(journal, (Journal{"1 done"}));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenFixture, TweenStartedByACompletionWaitsForTheNextFrame) {
    // The callback starts a tween while the manager is in the middle of a tick, so stepping must
    // cope with tweens being added.
    tweens.Move(node, {1, 0, 0}, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
        journal.push_back("chain");
        tweens.Move(node, {1, 0, 1}, 0.2f).SetEase(Ease::Linear);
    });
    Frames(3);
    EXPECT_EQ(journal, (Journal{"chain"}));
    // The first move ends 0.05 s before frame 3 does. Handing that rest to the new tween would
    // already put z at 0.25.
    ExpectNear(node.Position(), {1, 0, 0}, 0.0f, "the next move has not stepped yet");
    Frames(1);
    ExpectNear(node.Position(), {1, 0, 0.5f}, 1e-5f, "it starts from the end of the first");
}

TEST_F(TweenFixture, GotoJumpsAndPlaysOnFromThere) {
    // The prize wheel's close button: jump to 2.9 s of 3 and let it finish.
    Tween spin = tweens.RotateBy(node, {0, 0, 1080}, 3.0f).OnComplete(Note("paid"));
    Frames(5);
    spin.Goto(2.9f);
    EXPECT_NEAR(spin.Elapsed(), 2.9f, 1e-6f);
    // The default ease at 2.9 / 3 is 1 - 1/900, so the spin is at about 1078.8 degrees, read as
    // 358.8. DeltaAngle keeps the comparison sound near the seam between 360 and 0.
    const float eased = EaseFunctionOf(kDefaultEase)(2.9f / 3.0f) * 1080.0f;
    EXPECT_NEAR(Mathf::DeltaAngle(node.LocalEulerAngles().z, Mathf::Repeat(eased, 360.0f)), 0.0f, 1e-2f);
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_EQ(journal, (Journal{"6 paid"}));
    EXPECT_NEAR(node.LocalEulerAngles().z, 0.0f, 1e-2f);

    // Backwards, and past the end: the latter completes at once.
    Tween move = tweens.Move(node, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(5.0f).OnComplete(Note("moved"));
    move.Goto(0.7f);
    ExpectNear(node.Position(), {7, 0, 0}, 1e-5f, "at 0.7 s, the delay skipped");
    move.Goto(0.2f);
    ExpectNear(node.Position(), {2, 0, 0}, 1e-5f, "back at 0.2 s");
    Frames(1);
    ExpectNear(node.Position(), {3, 0, 0}, 1e-5f, "playing on from there");
    // Past the end, Goto stops at the end and runs the completion inside the call. Seven frames
    // have been ticked by then, so the journal stamps it 8.
    move.Goto(5.0f);
    ExpectNear(node.Position(), {10, 0, 0}, 0.0f, "at the end");
    EXPECT_EQ(journal, (Journal{"6 paid", "8 moved"})) << "completed between frames 7 and 8";
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenFixture, KillByTargetStopsOnlyThatNodesTweens) {
    struct Case {
        bool complete;
        Vector3 position;  // where the killed move leaves its node
        Vector3 scale;
        Journal journal;
    };
    // After two linear frames the move is at 10 * 0.2 = 2 and the scale at 1 + 2 * 0.2 = 1.4. A
    // plain kill leaves them there; a completing one applies the end values and runs the
    // callbacks.
    const std::vector<Case> cases = {
        {false, {2, 0, 0}, {1.4f, 1.4f, 1.4f}, {}},
        {true, {10, 0, 0}, {3, 3, 3}, {"3 move", "3 scale"}},
    };
    for (const Case& c : cases) {
        journal.clear();
        // The journal stamps come from this counter, so it restarts with each case to keep the
        // expected texts the same.
        frame = 0;
        Node& a = scene.CreateNode("a");
        Node& b = scene.CreateNode("b");
        tweens.Move(a, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete(Note("move"));
        tweens.Scale(a, {3, 3, 3}, 1.0f).SetEase(Ease::Linear).OnComplete(Note("scale"));
        Tween other = tweens.Move(b, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
        // A value tween tied to the node by hand counts as one of its tweens too.
        float value = 0.0f;
        tweens.Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetTarget(a).SetEase(Ease::Linear);
        Frames(2);
        // The count covers the move, the scale and the value tween tied by SetTarget, but not the
        // tween on b.
        EXPECT_EQ(tweens.Kill(a, c.complete), 3) << c.complete;
        ExpectNear(a.Position(), c.position, 1e-5f, "position");
        ExpectNear(a.LocalScale(), c.scale, 1e-5f, "scale");
        // Exact comparison works for 0.2f because adding 0.1f to itself only doubles it, without
        // rounding.
        EXPECT_EQ(value, c.complete ? 1.0f : 0.2f);
        EXPECT_EQ(journal, c.journal);
        Frames(3);
        ExpectNear(a.Position(), c.position, 1e-5f, "stays after the kill");
        EXPECT_TRUE(other.IsActive());
        ExpectNear(b.Position(), {0, 5, 0}, 1e-5f, "the other node moves on");
        EXPECT_EQ(tweens.Kill(a, c.complete), 0);
        // The tween on b still has half its way to go; ending it keeps it out of the next case.
        other.Kill();
    }
}

TEST_F(TweenFixture, KillingAHandleWithOrWithoutCompleting) {
    Tween quiet = tweens.Move(node, {10, 0, 0}, 1.0f).OnComplete(Note("quiet"));
    Node& other = scene.CreateNode("other");
    Tween loud = tweens.Scale(other, {2, 2, 2}, 1.0f).OnComplete(Note("loud"));
    Frames(1);
    quiet.Kill();
    loud.Kill(true);
    EXPECT_FALSE(quiet.IsActive());
    EXPECT_FALSE(loud.IsActive());
    ExpectNear(other.LocalScale(), {2, 2, 2}, 0.0f, "completed");
    EXPECT_EQ(journal, (Journal{"2 loud"}));
    // A handle whose tween has ended is inert: completing it again must not run the callback a
    // second time.
    loud.Kill(true);
    Frames(20);
    EXPECT_EQ(journal, (Journal{"2 loud"}));
}

TEST_F(TweenFixture, DestroyedTargetStopsItsTweensQuietly) {
    Node& doomed = scene.CreateNode("doomed");
    Tween move = tweens.Move(doomed, {10, 0, 0}, 1.0f).OnComplete(Note("move"));
    // A value tween has no node of its own; SetTarget is what makes it end with doomed.
    Tween value = tweens.Value(0, 1, 1.0f, [&](float) { journal.push_back("value"); }).SetTarget(doomed);
    Frames(1);
    journal.clear();
    scene.Destroy(doomed);
    Frames(1);  // the node goes at the end of this frame; its tweens still step in it
    journal.clear();
    Frames(1);
    // Losing the target is not a completion, so neither the value callback nor OnComplete may
    // write here.
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(value.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenFixture, StaleHandleDoesNotReachTheTweenThatReusesItsSlot) {
    // Shorter than one frame, so it is over after the first tick and leaves the node at x = 1,
    // where the second move starts.
    Tween first = tweens.Move(node, {1, 0, 0}, 0.05f);
    Frames(2);
    ASSERT_FALSE(first.IsActive());
    Tween second = tweens.Move(node, {2, 0, 0}, 1.0f).SetEase(Ease::Linear);
    // Each of these calls would show if it reached the second tween: Kill(true) would end it at 2,
    // Goto would rewind it and the delay would hold it still.
    first.Kill(true);
    first.Goto(0.0f);
    first.SetDelay(10.0f).OnComplete(Note("stale"));
    EXPECT_FALSE(first == second);
    EXPECT_TRUE(second.IsActive());
    Frames(5);
    // Half of the way from 1 to 2 after five frames.
    ExpectNear(node.Position(), {1.5f, 0, 0}, 1e-5f, "the new tween plays undisturbed");
    Frames(6);
    EXPECT_TRUE(journal.empty());
}

TEST(Tweens, EachSceneHasOneManagerAndHandlesOutliveIt) {
    // Declared outside the inner block so that the handle is still there after the scene and its
    // manager are destroyed.
    Tween survivor;
    {
        Scene scene;
        Node& node = scene.CreateNode("n");
        Tweens& tweens = Tweens::Attach(scene);
        // Attaching again returns the manager the scene already has, so separate users of a scene
        // share one set of tweens.
        EXPECT_EQ(&Tweens::Attach(scene), &tweens);
        EXPECT_EQ(&Tweens::Of(node), &tweens);
        {
            Scene other;
            EXPECT_NE(&Tweens::Attach(other), &tweens);
        }
        // Five seconds long, so the tween is still running when the scene goes away.
        survivor = tweens.Move(node, {1, 0, 0}, 5.0f);
        scene.Tick(0.1f);
        EXPECT_TRUE(survivor.IsActive());
    }
    // The handle has to notice that its manager is gone before it looks up the tween: it reads as
    // inactive with no time elapsed, and Kill does nothing.
    EXPECT_FALSE(survivor.IsActive());
    EXPECT_EQ(survivor.Elapsed(), 0.0f);
    survivor.Kill(true);
}

}  // namespace
}  // namespace engine::test
