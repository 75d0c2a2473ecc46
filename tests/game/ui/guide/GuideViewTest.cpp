// The finger hint of a guide: when it shows and hides (completion, refresh keys, a host that says no), and the
// press, the two slides and the world press it draws.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/wiring/GameTypes.h"
#include "game/config/ConfigManager.h"
#include "game/config/General.h"
#include "game/features/guide/GuideData.h"
#include "game/features/guide/GuideRefreshView.h"
#include "game/features/guide/GuideSystem.h"
#include "game/pool/NodePoolManager.h"
#include "game/ui/guide/GuideView.h"
#include "support/GameFixture.h"

namespace ringmerge::test {
namespace {

// One step for each way of hinting, plus `Rest`, which has none; `LessonSystem` makes the
// assignment.
enum class Lesson { Tap = 0, Drag = 1, Swing = 2, Look = 3, Rest = 4 };

// The name given here is also the key that a `GuideRefreshView` must carry to reach this guide's
// view.
class LessonModule : public GuideData<Lesson> {
public:
    LessonModule() : GuideData("LessonGuide", Lesson::Tap) {}
};

// A screen that hosts every step; it can be told to refuse, and where its points lie.
class Host : public IGuidePressInterface<Lesson>, public IGuideMoveInterface<Lesson> {
public:
    // Ignores the step: one switch opens or closes the host for the whole guide.
    bool CanShowGuide(Lesson) override { return open; }
    engine::Vector3 GetStartPos(Lesson) override { return point; }
    GuideMoveInfo GetMoveInfo(Lesson) override { return move; }

    bool open = true;
    engine::Vector3 point{};
    // Start, end and the seconds a slide takes from one to the other.
    GuideMoveInfo move;
};

class LessonSystem : public GuideSystem<Lesson> {
public:
    // `InitGuideDict` is called here because a base constructor cannot reach an override of a
    // derived class, and `host` must be bound before its address is stored.
    LessonSystem(LessonModule& module, Host& host) : GuideSystem(module), host(host) { InitGuideDict(); }
    void InitGuideDict() override {
        SetGuideInfo(Lesson::Tap, FingerGuideMethod::GuidePress, &host);
        SetGuideInfo(Lesson::Drag, FingerGuideMethod::GuideMove, &host);
        SetGuideInfo(Lesson::Swing, FingerGuideMethod::GuideMoveRepeating, &host);
        SetGuideInfo(Lesson::Look, FingerGuideMethod::GuidePressWithoutUI, &host);
        // Registered like the others but without a method, so the view knows the step and has
        // nothing to draw.
        SetGuideInfo(Lesson::Rest, FingerGuideMethod::None, &host);
    }
    // Does nothing, as the tests complete the guide by setting `IsComplete` on the module.
    void CompleteGuide(Lesson) override {}

private:
    Host& host;
};

// Puts a view over a fixed area and drives it through the module's values, refresh events and
// frames, reading the result from the finger's node.
class GuideViewTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Resources::SetRoot({});
        RegisterGameTypes();
        // Has to come before the view is built, because the view takes its finger from this pool.
        BufferPool::NodePoolManager::Instance().AddNodePool(BufferPool::PoolType::Finger,
                                                            ConfigManager::Instance().general()->Finger.Get(), 2);
        // The module must be registered before the system and the view, which are both built on
        // `Guide()`.
        Game().RegisterModel(std::make_unique<LessonModule>());
        system = std::make_unique<LessonSystem>(Guide(), host);
        // Without a UI camera a screen pixel is a world unit; the area's centre lies at (100, 50).
        engine::Node& node = scene.CreateNode("area");
        area = &node.AddComponent<engine::RectTransform>();
        area->SetSizeDelta({400.0f, 300.0f});
        node.SetPosition({100.0f, 50.0f, 0.0f});
        view = std::make_unique<GuideView<Lesson>>(area, Guide(), *system);
    }
    void TearDown() override {
        // The view uses the system, so it goes first, and both go before the base fixture's
        // `TearDown`; left as plain members they would outlast it.
        view.reset();
        system.reset();
        GameFixture::TearDown();
    }

    static LessonModule& Guide() { return Model<LessonModule>(); }
    engine::Node& Finger() const { return *view->finger; }
    static void Refresh(const char* key) { Game().SendEvent(GuideRefreshView{key}); }
    // Steps to `step` and lets the frame's delta time be `dt`, so each slide step moves speed × dt.
    void Begin(Lesson step, float dt) {
        // The frame comes before the change of step because a slide takes its first step as soon
        // as it starts, with the delta time of the last frame.
        RunFrames(1, dt);
        Guide().GuideType.SetValue(step);
    }
    float FingerX() const { return Finger().LocalPosition().x; }

    Host host;
    std::unique_ptr<LessonSystem> system;
    engine::RectTransform* area = nullptr;
    std::unique_ptr<GuideView<Lesson>> view;
};

TEST_F(GuideViewTest, TheFingerComesFromThePoolHiddenAtHalfSize) {
    EXPECT_EQ(Finger().Parent(), &area->GetNode());
    EXPECT_FALSE(Finger().ActiveSelf());
    EXPECT_EQ(Finger().LocalScale(), engine::Vector3::One() * 0.5f);
    EXPECT_EQ(Finger().LocalPosition(), engine::Vector3{});
}

// Local positions are the host's point minus the area's centre: (130, 20) less (100, 50) gives
// (30, -30). The second point is picked up by a frame alone, without a refresh.
TEST_F(GuideViewTest, APressFollowsItsPointEveryFrame) {
    host.point = {130.0f, 20.0f, 0.0f};
    Refresh("LessonGuide");
    ASSERT_TRUE(Finger().ActiveSelf());
    EXPECT_EQ(Finger().LocalPosition(), (engine::Vector3{30.0f, -30.0f, 0.0f}));
    host.point = {100.0f, 150.0f, 0.0f};
    RunFrames(1, 0.1f);
    EXPECT_EQ(Finger().LocalPosition(), (engine::Vector3{0.0f, 100.0f, 0.0f}));
}

TEST_F(GuideViewTest, CompletionHidesTheFingerAtOnceWhateverTheStep) {
    for (const auto step : {Lesson::Tap, Lesson::Drag, Lesson::Swing}) {
        SCOPED_TRACE(static_cast<int>(step));
        host.move = {{0.0f, 0.0f, 0.0f}, {200.0f, 0.0f, 0.0f}, 1.0f};
        // The previous pass left the guide completed, and a completed guide shows no finger.
        Guide().IsComplete.SetValue(false);
        Begin(step, 0.1f);
        Refresh("LessonGuide");
        ASSERT_TRUE(Finger().ActiveSelf());
        // No frame or refresh follows before the check, so the change of value itself must hide
        // the finger.
        Guide().IsComplete.SetValue(true);
        EXPECT_FALSE(Finger().ActiveSelf());
        // A slide still running on the hidden finger would move it away from here.
        const engine::Vector3 left = Finger().LocalPosition();
        RunFrames(3, 0.1f);
        // Even the guide's own key must not bring back the finger of a completed guide, although
        // the host is open.
        Refresh("LessonGuide");
        EXPECT_FALSE(Finger().ActiveSelf());
        EXPECT_EQ(Finger().LocalPosition(), left) << "no animation runs on";
        Guide().GuideType.SetValue(Lesson::Tap);
    }
}

TEST_F(GuideViewTest, OnlyItsOwnKeyRefreshesTheView) {
    Refresh("LessonGuide");
    ASSERT_TRUE(Finger().ActiveSelf());
    host.open = false;
    // The host already refuses, so a view that reacted to this foreign key would hide its finger.
    Refresh("SpinGuide");
    EXPECT_TRUE(Finger().ActiveSelf());
    Refresh("LessonGuide");
    EXPECT_FALSE(Finger().ActiveSelf());
}

TEST_F(GuideViewTest, AClosedHostHidesTheFingerAndReopeningWithARefreshShowsIt) {
    host.point = {110.0f, 60.0f, 0.0f};
    Refresh("LessonGuide");
    ASSERT_TRUE(Finger().ActiveSelf());
    host.open = false;
    Refresh("LessonGuide");
    EXPECT_FALSE(Finger().ActiveSelf());
    host.open = true;
    // The view does not ask the host again by itself, so frames alone change nothing.
    RunFrames(2, 0.1f);
    EXPECT_FALSE(Finger().ActiveSelf()) << "only a refresh brings it back";
    Refresh("LessonGuide");
    EXPECT_TRUE(Finger().ActiveSelf());
    EXPECT_EQ(Finger().LocalPosition(), (engine::Vector3{10.0f, 10.0f, 0.0f}));
}

TEST_F(GuideViewTest, AStepWithoutAHintHidesTheFinger) {
    Refresh("LessonGuide");
    ASSERT_TRUE(Finger().ActiveSelf());
    // The change of step takes effect at once, with no refresh.
    Guide().GuideType.SetValue(Lesson::Rest);
    EXPECT_FALSE(Finger().ActiveSelf());
}

// From local (-100, -50) to (100, -50) in 2 s, a step of 0.5 s: 50 local units a step.
TEST_F(GuideViewTest, SlidesRepeatOneWayOrSwingBackAndForth) {
    struct Case {
        Lesson step;
        std::vector<float> xs;  // at the start, then after each frame
    };
    // The first value is already one step in. The one-way slide goes from 50 straight back to
    // -100, so its end at 100 is never seen, while the swing stands on 100, turns and comes back
    // through the same points.
    const Case cases[] = {
        {Lesson::Drag, {-50.0f, 0.0f, 50.0f, -100.0f, -50.0f, 0.0f}},
        {Lesson::Swing, {-50.0f, 0.0f, 50.0f, 100.0f, 50.0f, 0.0f, -50.0f, -100.0f, -50.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        host.move = {{0.0f, 0.0f, 0.0f}, {200.0f, 0.0f, 0.0f}, 2.0f};
        Begin(c.step, 0.5f);
        ASSERT_TRUE(Finger().ActiveSelf());
        // Sampled before any further frame, to catch the step made when the slide starts.
        std::vector<float> xs{FingerX()};
        for (size_t i = 1; i < c.xs.size(); ++i) {
            RunFrames(1, 0.5f);
            xs.push_back(FingerX());
        }
        EXPECT_EQ(xs, c.xs);
        EXPECT_EQ(Finger().LocalPosition().y, -50.0f);
        // Leaves the slide, so the next case starts from a change of step.
        Guide().GuideType.SetValue(Lesson::Tap);
    }
}

// Start and end coincide, so the slide has no length and no direction. The finger must stay at
// (50, 30); a position spoilt by a division by zero would fail the comparison, as NaN equals
// nothing.
TEST_F(GuideViewTest, ASlideFromAPointToItselfStaysThere) {
    host.move = {{150.0f, 80.0f, 0.0f}, {150.0f, 80.0f, 0.0f}, 1.0f};
    for (const auto step : {Lesson::Drag, Lesson::Swing}) {
        Begin(step, 0.1f);
        RunFrames(3, 0.1f);
        EXPECT_EQ(Finger().LocalPosition(), (engine::Vector3{50.0f, 30.0f, 0.0f})) << static_cast<int>(step);
        Guide().GuideType.SetValue(Lesson::Tap);
    }
}

// A world hint stands at the point and turns to face the way the main camera looks from.
TEST_F(GuideViewTest, AWorldPressStandsAtThePointFacingTheCamera) {
    engine::Node& eye = scene.CreateNode("eye");
    engine::Camera& camera = eye.AddComponent<engine::Camera>();
    // The hint takes its facing from the main camera, so this one has to be marked as such.
    camera.isMain = true;
    eye.SetEulerAngles({30.0f, 45.0f, 0.0f});
    host.point = {3.0f, 1.0f, -2.0f};
    Begin(Lesson::Look, 0.1f);
    ASSERT_TRUE(Finger().ActiveSelf());
    // World coordinates this time: the point is used as it is, without taking off the area's
    // centre.
    const engine::Vector3 at = Finger().Position();
    EXPECT_NEAR(at.x, 3.0f, 1e-4f);
    EXPECT_NEAR(at.y, 1.0f, 1e-4f);
    EXPECT_NEAR(at.z, -2.0f, 1e-4f);
    // Opposite unit vectors add up to zero, so a tiny sum means that the finger looks straight
    // against the camera's view. The limit on the squared length allows an error of 1e-4.
    const engine::Vector3 facing = Finger().Forward() + eye.Forward();
    EXPECT_LT(facing.SqrMagnitude(), 1e-8f);
}

}  // namespace
}  // namespace ringmerge::test
